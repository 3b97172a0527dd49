snowfight_bench(render_bench SOURCES DrawnFrameBench.cpp DEPS content game engine_opengl)
