# The two set-up commands: `make run` builds Karvelo and starts it on a fresh copy of the
# demo workspace; `make test` builds everything and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
# The unit tests once more, built with AddressSanitizer and UndefinedBehaviorSanitizer (no Qt:
# the window tests run in the main pass only). Any report fails the run; leaks are reported.
SANITIZE_BUILD ?= $(BUILD)-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

.PHONY: all build run test bench fuzz clean

all: build

build:
	@bash scripts/install-deps.sh
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run:
	@bash scripts/install-deps.sh --run
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@bash scripts/run-demo.sh $(BUILD)

test: build
	@bash scripts/install-deps.sh --test
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVELO_SANITIZE=ON \
	  -DKARVELO_QT=OFF -DKARVELO_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@for b in $(BUILD)/bin/bench_*; do $$b; done

# The libFuzzer targets with the clang that install-deps.sh --fuzz installs, then a short run of
# each that checks it leaves nothing behind; scripts/run-fuzz.sh runs one for longer.
fuzz:
	@bash scripts/install-deps.sh --fuzz
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	  -DKARVELO_FUZZ=ON -DKARVELO_BENCH=OFF -DKARVELO_QT=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS)
	@cd build-fuzz && ctest --output-on-failure -j $(JOBS) -R '^fuzz\.'

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
