#include "engine/platform/SpareBlocks.h"

#include <array>
#include <mutex>
#include <new>
#include <vector>

namespace engine {

namespace {

constexpr std::size_t kClasses = SpareBlocks::kLargest / SpareBlocks::kStep;

// Every size class rounds up to its largest size, so that any block of a class serves any
// request of it.
constexpr std::size_t kFirstRoom = 256;

std::size_t ClassOf(std::size_t bytes) { return (bytes + SpareBlocks::kStep - 1) / SpareBlocks::kStep; }

struct Spares {
    std::mutex guard;
    std::array<std::vector<void*>, kClasses + 1> byClass;
};

// Never destroyed: a block may come back while statics are being destroyed.
Spares& Kept() {
    static auto* spares = new Spares;
    return *spares;
}

}  // namespace

void* SpareBlocks::Take(std::size_t bytes) {
    const std::size_t sizeClass = ClassOf(bytes);
    if (bytes == 0 || sizeClass > kClasses) return ::operator new(bytes);
    {
        Spares& spares = Kept();
        const std::lock_guard lock(spares.guard);
        std::vector<void*>& blocks = spares.byClass[sizeClass];
        if (!blocks.empty()) {
            void* block = blocks.back();
            blocks.pop_back();
            return block;
        }
    }
    return ::operator new(sizeClass * kStep);
}

void SpareBlocks::Give(void* block, std::size_t bytes) noexcept {
    if (!block) return;
    const std::size_t sizeClass = ClassOf(bytes);
    if (bytes == 0 || sizeClass > kClasses) {
        ::operator delete(block);
        return;
    }
    try {
        Spares& spares = Kept();
        const std::lock_guard lock(spares.guard);
        std::vector<void*>& blocks = spares.byClass[sizeClass];
        // Room for many at the first: a list that grows to a new most in play allocates then.
        if (blocks.capacity() == 0) blocks.reserve(kFirstRoom);
        blocks.push_back(block);
    } catch (...) {
        ::operator delete(block);
    }
}

}  // namespace engine
