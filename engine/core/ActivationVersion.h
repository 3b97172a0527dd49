#pragma once

#include <cstdint>

namespace engine {

// A count of the changes to which objects are active in the hierarchy. With HierarchyVersion it
// tells a search over the active objects (FindObjectsOfType) that its last answer still holds.
// Shared by every world; any thread may read it.
class ActivationVersion {
public:
    static std::uint64_t Current();
    static void Bump();
};

}  // namespace engine
