snowfight_bench(game_bench SOURCES TownLevelBench.cpp DEPS content game)
