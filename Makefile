# The two set-up commands of the README:
#   make play   builds the player and the demo game, and plays the demo
#   make test   builds everything and runs the whole test suite
# and for packagers and developers:
#   make deb    builds the Debian package talvo_VERSION_amd64.deb in build/
# SANITIZE=1 builds into build-asan with AddressSanitizer and UBSan.
# Warnings are errors here (TALVO_WERROR), as in CI.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
ifeq ($(SANITIZE),1)
BUILD ?= build-asan
CMAKE_FLAGS += -DTALVO_SANITIZE=ON -DTALVO_BENCH=OFF
else
BUILD ?= build
endif
CMAKE_FLAGS += -DTALVO_WERROR=ON
# cmake --build runs make again below this one: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory

.PHONY: all deps configure build test play deb web test-web bench-web clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Only what playing needs: the player, the compiler and the demo's files.
play: configure
	@cmake --build $(BUILD) -j $(JOBS) --target talvo talvo-compile demo_game
	@$(BUILD)/src/talvo $(BUILD)/games/demo/DEMO

# The Debian package of what `cmake --install` installs (cpack builds all
# first, as `make install` does).
deb: build
	@scripts/install-deps.sh --deb
	@cd $(BUILD) && cpack -G DEB

# The web page, into build-web/site/ (serve that folder). The demo's game
# files come from the native build's compiler; emscripten's own tools find
# their node packages among Debian's.
WEB_FLAGS ?=
web: configure
	@scripts/install-deps.sh --web
	@cmake --build $(BUILD) -j $(JOBS) --target demo_game
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release \
	  -DTALVO_DEMO_DIR=$(abspath $(BUILD))/games/demo $(WEB_FLAGS) >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build build-web -j $(JOBS)

# The page's tests in Debian's chromium (tests/web), and its benchmark
# against the terminal player. The tests also build test-site, the page with
# the test build's hooks.
test-web: WEB_FLAGS = -DTALVO_WEB_TEST_SITE=ON
test-web: web
	@cmake --build $(BUILD) -j $(JOBS) --target talvo
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error && npm test

bench-web: web
	@cmake --build $(BUILD) -j $(JOBS) --target talvo
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error && node bench-walkthrough.mjs

clean:
	rm -rf build build-asan build-clang build-web
