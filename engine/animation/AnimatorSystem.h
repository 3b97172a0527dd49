#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Animator;
class World;

// Advances every enabled animator once a frame, after Update, in the order they were enabled.
// Main thread only.
class AnimatorSystem final : public WorldSystem {
public:
    explicit AnimatorSystem(World&) {}
    void OnAfterUpdate() override;
    void Add(Animator& animator);
    void Remove(Animator& animator);

private:
    std::vector<Animator*> m_animators;
    // OnAfterUpdate's checked copy of m_animators, kept from frame to frame and made again only
    // once the list changed: most frames enable or disable no animator.
    std::vector<Ref<Animator>> m_running;
    std::uint64_t m_changes = 0;  // Add and Remove calls that changed m_animators
    std::uint64_t m_runningMadeAt = kNever;  // m_changes when m_running was made
    static constexpr std::uint64_t kNever = ~std::uint64_t{0};
};

}  // namespace engine
