snowfight_bench(debug_bench SOURCES LogStreamBench.cpp DEPS game)
