#pragma once

#include <cstdint>

namespace engine {

// A count of the changes to the scene's structure: a node reparented or reordered, an object
// renamed, a component attached or destroyed, an object freed. Lookups that walk the hierarchy
// (bones by name, the body a collider belongs to) remember their answer with the count and
// walk again once it moves. Shared by every world; any thread may read it.
class HierarchyVersion {
public:
    static std::uint64_t Current();
    static void Bump();
};

}  // namespace engine
