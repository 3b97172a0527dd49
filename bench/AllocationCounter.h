#pragma once

// Counts the program's C++ heap allocations (every global operator new), so that a benchmark can
// report how many one iteration makes. Bullet's own aligned pools bypass operator new and are not
// counted. Link AllocationCounter.cpp into the benchmark program that includes this.
#include <benchmark/benchmark.h>

#include <cstdint>

namespace bench {

std::uint64_t Allocations();

// Reads the count at construction; Report() sets the counter "allocs" to the allocations made
// since, per timed iteration.
class AllocationProbe {
public:
    AllocationProbe() : m_start(Allocations()) {}
    void Report(benchmark::State& state) const {
        state.counters["allocs"] = benchmark::Counter(static_cast<double>(Allocations() - m_start),
                                                      benchmark::Counter::kAvgIterations);
    }

private:
    std::uint64_t m_start;
};

}  // namespace bench
