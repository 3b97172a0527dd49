#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/ActivationVersion.h"
#include "engine/core/HierarchyVersion.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"

// A caller's own copy of FindObjectsOfType<T>'s answer, for one asking every frame: that answer
// changes only with the world, its structure or what is active, so the copy is taken again only
// then (the search itself hands out a fresh copy at each call). Main thread.
template <class T>
class FoundObjects {
public:
    const std::vector<T*>& Get() {
        const engine::World* world = &engine::World::Current();
        const std::uint64_t structure = engine::HierarchyVersion::Current();
        const std::uint64_t activation = engine::ActivationVersion::Current();
        if (!m_taken || world != m_world || structure != m_structure || activation != m_activation) {
            m_found = engine::FindObjectsOfType<T>();
            m_taken = true;
            m_world = world;
            m_structure = structure;
            m_activation = activation;
        }
        return m_found;
    }

private:
    std::vector<T*> m_found;
    bool m_taken = false;
    const engine::World* m_world = nullptr;
    std::uint64_t m_structure = 0;
    std::uint64_t m_activation = 0;
};
