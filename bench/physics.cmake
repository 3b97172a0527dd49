snowfight_bench(physics_bench SOURCES PhysicsStepBench.cpp AllocationCounter.cpp DEPS engine_physics PkgConfig::BULLET)
