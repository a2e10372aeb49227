# Every target installs the missing Debian packages first (tools/install-deps).
BUILD      ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS       ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: deps configure build run test fuzz sanitize leaks bench clean

deps:
	@tools/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/app/tarvolin

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@tools/fuzz-smoke

fuzz: build
	FUZZ_SECONDS=$(or $(FUZZ_SECONDS),600) bench/fuzz-long $(BUILD)

sanitize: deps
	$(MAKE) build BUILD=build-asan BUILD_TYPE=Debug CMAKE_ARGS=-DTARVOLIN_SANITIZE=ON
	ctest --test-dir build-asan --output-on-failure -j $(JOBS)

leaks: build
	tools/leak-check $(BUILD)

bench: build
	bench/run-all $(BUILD)

clean:
	rm -rf build build-asan build-fuzz
