snowfight_bench(core_bench SOURCES FrameDispatchBench.cpp DEPS engine_core)
