# make test: installs what is missing, configures, builds and runs every test (and the fuzzers).
JOBS ?= $(shell nproc)
FORMATTED = $(shell git ls-files '*.cpp' '*.h')

.PHONY: test deps configure build fuzz bench run format clean

test:
	JOBS=$(JOBS) bash scripts/run-tests

deps:
	bash scripts/install-deps

configure: deps
	cmake --preset default

build: configure
	cmake --build --preset default -j $(JOBS)

# Builds the fuzz targets optimised (make test runs the sanitizer build's copies) and runs each
# for FUZZ_SECONDS (10 by default) with a fixed seed; a crash fails the run.
fuzz: deps
	cmake --preset fuzz && cmake --build --preset fuzz -j $(JOBS) --target fuzz_targets
	bash scripts/run-fuzzers build-fuzz

bench: deps
	cmake --preset release && cmake --build --preset release -j $(JOBS) --target benchmarks

# Builds the program without sanitizers and starts it; ARGS="..." passes arguments (a document).
# It starts in build-release/, its application folder, where the build put the help pages; a
# relative document path is made absolute first.
RUN_ARGS = $(foreach arg,$(ARGS),$(if $(filter -% /%,$(arg)),$(arg),$(abspath $(arg))))
run: deps
	cmake --preset release && cmake --build --preset release -j $(JOBS) --target tabulix
	cd build-release && ./tabulix $(RUN_ARGS)

# Applies the house style (.clang-format) to every tracked C++ file.
format:
	@clang-format -i $(FORMATTED)

clean:
	rm -rf build build-release build-fuzz
