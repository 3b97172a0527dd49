#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// A count of the changes to the scene's structure: a node reparented or reordered, an object
// renamed, a component attached or destroyed, an object freed. Lookups that walk the hierarchy
// (bones by name, the body a collider belongs to) remember their answer with the count and
// walk again once it moves. Shared by every world; any thread may read it.
class HierarchyVersion {
public:
    // Inline: lookups read it many times a frame.
    static std::uint64_t Current() { return s_version.load(std::memory_order_relaxed); }
    static void Bump() { s_version.fetch_add(1, std::memory_order_relaxed); }

private:
    static constinit inline std::atomic<std::uint64_t> s_version{1};
};

}  // namespace engine
