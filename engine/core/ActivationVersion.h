#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// A count of the changes to which objects are active in the hierarchy. With HierarchyVersion it
// tells a search over the active objects (FindObjectsOfType) that its last answer still holds.
// Shared by every world; any thread may read it.
class ActivationVersion {
public:
    static std::uint64_t Current() { return s_version.load(std::memory_order_relaxed); }
    static void Bump() { s_version.fetch_add(1, std::memory_order_relaxed); }

private:
    static constinit inline std::atomic<std::uint64_t> s_version{1};
};

}  // namespace engine
