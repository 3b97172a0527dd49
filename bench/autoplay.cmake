snowfight_bench(autoplay_bench SOURCES AutoplayBench.cpp DEPS snowfight_runs content game)
