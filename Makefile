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
CMAKE_FLAGS += -DTALVO_WERROR=ON

.PHONY: all deps configure build test play clean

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

clean:
	rm -rf build build-asan
