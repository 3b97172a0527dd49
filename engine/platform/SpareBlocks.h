#pragma once

#include <cstddef>

namespace engine {

// Blocks of memory kept for reuse by size, for what is made and dropped many times a second and
// must cost no heap allocation once play is steady (routine frames, life tokens). A block given
// back is kept for the next request of the same size class (sizes up to kLargest, in steps of
// kStep); larger ones go straight to the heap. Blocks are never returned to the heap. Any thread.
class SpareBlocks {
public:
    static constexpr std::size_t kStep = 16;
    static constexpr std::size_t kLargest = 4096;

    static void* Take(std::size_t bytes);
    // `bytes`: the size it was taken with.
    static void Give(void* block, std::size_t bytes) noexcept;
};

// An allocator drawing from SpareBlocks, for std::allocate_shared and the like.
template <class T>
struct SpareBlockAllocator {
    using value_type = T;
    SpareBlockAllocator() = default;
    template <class U>
    SpareBlockAllocator(const SpareBlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(SpareBlocks::Take(n * sizeof(T))); }
    void deallocate(T* block, std::size_t n) noexcept { SpareBlocks::Give(block, n * sizeof(T)); }
    friend bool operator==(const SpareBlockAllocator&, const SpareBlockAllocator&) { return true; }
};

}  // namespace engine
