# The two set-up commands of the README:
#   make play   builds everything and plays the bundled demo game
#   make test   builds everything and runs the whole test suite
# SANITIZE=1 builds into build-asan with AddressSanitizer and UBSan.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS += -DTALVO_SANITIZE=ON -DTALVO_BENCH=OFF
else
BUILD ?= build
endif

.PHONY: all deps configure build test play web test-web bench-web clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

play: build
	@$(BUILD)/src/talvo $(BUILD)/games/demo/DEMO

# The web page, into build-web/site/ (serve that folder). The demo's game
# files come from the native build's compiler; emscripten's own tools find
# their node packages among Debian's.
web: configure
	@scripts/install-deps.sh --web
	@cmake --build $(BUILD) -j $(JOBS) --target demo_game
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
	  -DTALVO_DEMO_DIR=$(abspath $(BUILD))/games/demo >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

# The page's tests in Debian's chromium (tests/web), and its benchmark
# against the terminal player.
test-web: web
	@cmake --build $(BUILD) -j $(JOBS) --target talvo
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test

bench-web: web
	@cmake --build $(BUILD) -j $(JOBS) --target talvo
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error && node bench-walkthrough.mjs

clean:
	rm -rf build build-asan build-web
