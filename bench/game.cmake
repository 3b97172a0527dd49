snowfight_bench(game_bench SOURCES TownLevelBench.cpp AllocationCounter.cpp DEPS content game)
