# Two entry points for a fresh machine: `make run` plays the game, `make test` passes the tests.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench fuzz bootstrap build-release build-test build-clang

bootstrap:
	@scripts/bootstrap

build-release: bootstrap
	@cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build build/release -j $(JOBS) --target snowfight

run: build-release
	build/release/apps/snowfight/snowfight $(ARGS)

build-test: bootstrap
	@cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNOWFIGHT_TESTS=ON -DSNOWFIGHT_SANITIZE=ON -DSNOWFIGHT_WERROR=ON >/dev/null
	@cmake --build build/test -j $(JOBS)

test: build-test
	cd build/test && ctest --output-on-failure -j $(JOBS)

# The whole tree (tests and benchmarks included) compiled by clang, so that both compilers stay
# clean; unoptimised and without sanitizers, as it only compiles.
build-clang: bootstrap
	@cmake -S . -B build/clang -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug -DSNOWFIGHT_TESTS=ON -DSNOWFIGHT_BENCH=ON -DSNOWFIGHT_WERROR=ON >/dev/null
	@cmake --build build/clang -j $(JOBS)

# Each fuzz target of tests/fuzz for FUZZ_SECONDS on its seed corpus (tests/fuzz/corpus/NAME); the
# inputs it finds go to build/fuzz/corpus/NAME, a crash's input to build/fuzz/crashes/. Not in `make test`.
FUZZ_SECONDS ?= 30
FUZZ_TARGETS = preferences level_file remote_config gifts
fuzz: bootstrap
	@cmake -S . -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSNOWFIGHT_FUZZ=ON >/dev/null
	@cmake --build build/fuzz -j $(JOBS) --target fuzz_targets
	@mkdir -p build/fuzz/crashes
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build/fuzz/corpus/$$t; \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s"; \
	  build/fuzz/tests/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build/fuzz/crashes/$$t- build/fuzz/corpus/$$t tests/fuzz/corpus/$$t 2>build/fuzz/$$t.log \
	    || { tail -40 build/fuzz/$$t.log; exit 1; }; \
	  grep -E "stat::number_of_executed_units|stat::peak_rss_mb" build/fuzz/$$t.log; \
	done

bench: bootstrap
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNOWFIGHT_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do $$b; done
