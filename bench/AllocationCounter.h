#pragma once

// Counts the program's C++ heap allocations (every global operator new), so that a benchmark can
// report how many one iteration makes. Bullet's own aligned pools bypass operator new and are not
// counted. Link AllocationCounter.cpp into the benchmark program that includes this.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

std::uint64_t Allocations();
// With SNOWFIGHT_ALLOC_TRACE set in the environment, while on, each counted allocation writes its
// size and call stack to standard error, so that what is left to mend can be found.
void TraceAllocations(bool on);

// Reads the count at construction; Report() sets the counter "allocs" to the allocations made
// since, per timed iteration. The allocations in between are traced (see TraceAllocations).
class AllocationProbe {
public:
    AllocationProbe() : m_start(Allocations()) { TraceAllocations(true); }
    void Report(benchmark::State& state) const {
        TraceAllocations(false);
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - m_start),
                                                      benchmark::Counter::kAvgIterations);
    }

private:
    std::uint64_t m_start;
};

}  // namespace bench
