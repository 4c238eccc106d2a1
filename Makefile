# The two set-up commands of the README:
#   make play   builds the player and the demo game, and plays the demo
#   make test   builds everything and runs the whole test suite
# and for packagers and developers:
#   make deb    builds the Debian package talvo_VERSION_amd64.deb in build-deb/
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
	@scripts/install-deps.sh --test

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS)

# Only what playing needs installed and built: the player, the compiler and
# the demo's files, with what `cmake --install` installs beside them (the
# other programs, the man pages). Without GoogleTest the tests are left out.
play:
	@scripts/install-deps.sh
	@cmake -S . -B $(BUILD) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target installable
	@$(BUILD)/src/talvo $(BUILD)/games/demo/DEMO

# The Debian package, talvo_VERSION_ARCH.deb in build-deb/: a Release build
# of the programs alone (no tests), installed in Debian's layout (the
# programs in /usr/games) and stripped. scripts/deb-check.sh checks it.
DEB_BUILD ?= build-deb
deb:
	@scripts/install-deps.sh --deb
	@cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DTALVO_WERROR=ON -DTALVO_INSTALL_BINDIR=games \
	  -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >/dev/null
	@cmake --build $(DEB_BUILD) -j $(JOBS) --target installable
	@cd $(DEB_BUILD) && cpack -G DEB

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
	rm -rf build build-asan build-clang build-deb build-web
