#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <execinfo.h>
#include <new>
#include <unistd.h>

namespace {

std::atomic<std::uint64_t> g_allocations{0};
std::atomic<bool> g_tracing{false};
// A stack being written allocates nothing, but the first backtrace loads the unwinder, which may.
thread_local bool t_writingStack = false;

// The allocation's size and call stack on standard error, written without allocating. Turn the
// addresses into lines with addr2line -e <program> -f -C -i.
void WriteStack(std::size_t size) {
    if (!g_tracing.load(std::memory_order_relaxed) || t_writingStack) return;
    t_writingStack = true;
    constexpr int kFrames = 48;
    void* frames[kFrames];
    const int count = backtrace(frames, kFrames);
    char heading[64];
    const int length = std::snprintf(heading, sizeof heading, "allocation of %zu bytes\n", size);
    if (length > 0) static_cast<void>(!::write(STDERR_FILENO, heading, static_cast<std::size_t>(length)));
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    t_writingStack = false;
}

void* Allocate(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    WriteStack(size);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}

}  // namespace

namespace bench {

std::uint64_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }

void TraceAllocations(bool on) {
    static const bool wanted = [] {
        if (std::getenv("SNOWFIGHT_ALLOC_TRACE") == nullptr) return false;
        // Loads the unwinder now, while nothing is traced.
        void* frame[1];
        static_cast<void>(backtrace(frame, 1));
        return true;
    }();
    g_tracing.store(on && wanted, std::memory_order_relaxed);
}

}  // namespace bench

// The plain forms only: the aligned ones keep the library's own pairing of allocate and free.
void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
