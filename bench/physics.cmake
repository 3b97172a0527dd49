snowfight_bench(physics_bench SOURCES PhysicsStepBench.cpp DEPS engine_physics PkgConfig::BULLET)
