snowfight_bench(ragdoll_bench SOURCES RagdollSleepBench.cpp DEPS snowfight_runs content game)
