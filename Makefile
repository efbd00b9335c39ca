# make test: installs what is missing, configures, builds and runs every test.
JOBS ?= $(shell nproc)

.PHONY: test deps configure build fuzz bench clean

test: build
	cd build && ctest --output-on-failure -j $(JOBS) --timeout 300
	$(MAKE) --no-print-directory fuzz

deps:
	bash scripts/install-deps

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

# Each fuzz target runs briefly with a fixed seed; a crash fails the run.
fuzz: deps
	@if ls tests/fuzz/*.cpp >/dev/null 2>&1; then \
	  cmake --preset fuzz && cmake --build --preset fuzz -j $(JOBS) && bash scripts/run-fuzzers build-fuzz; \
	fi

bench: deps
	cmake --preset release && cmake --build --preset release -j $(JOBS)

clean:
	rm -rf build build-release build-fuzz
