snowfight_bench(load_bench SOURCES SceneLoadBench.cpp DEPS content game)
