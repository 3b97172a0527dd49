#pragma once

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
    std::vector<Ref<Animator>> m_running;  // the spare of OnAfterUpdate's checked copy (see SpareList)
};

}  // namespace engine
