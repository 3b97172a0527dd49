#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Animator;
}

// A standing figure of the menus that plays a new idle variation (the animator trigger
// "NewIdle") within 1 s of its start and then every 1 to 5 s of game time, at random. The hub's
// clearing of the enemies removes it. Main thread only.
class TutorialGuy : public engine::Component {
public:
    const engine::Template* m_ragdoll = nullptr;
    engine::Ref<engine::Animator> m_anim;  // its own, found at wake-up
    float timer = 0.0f;
    float rand = 0.0f;  // seconds until the next variation

    // Falls as a ragdoll pushed away from the camera, and removes the figure. An animation
    // event or a scene button may call it.
    void Die();

    void Awake() override;
    void Update() override;
};
