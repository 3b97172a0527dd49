# Two entry points for a fresh machine: `make run` plays the game, `make test` passes the tests.
JOBS ?= $(shell nproc)
ARGS ?=

.PHONY: run test bench bootstrap build-release build-test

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

bench: bootstrap
	@cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSNOWFIGHT_BENCH=ON >/dev/null
	@cmake --build build/bench -j $(JOBS)
	@for b in build/bench/bench/*_bench; do $$b; done
