#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine

// The Santa figure of the menu. It arrives with its teleport effect, keeps its head turned to
// the main camera, and vanishes with the same effect when a player's ball touches its trigger or
// when Teleport is called (a level or survival start, the hub's clearing, a tutorial pop-up that
// holds it closing). Each effect is removed 1 s of game time after it appears; the figure
// vanishes once. Main thread only.
class BadSantaMenu : public engine::Component {
public:
    const engine::Template* teleportFX = nullptr;
    engine::Ref<engine::Animator> anim;

    static constexpr float kEffectSeconds = 1.0f;

    void PlayTeleportFX();
    // Plays the effect and removes the figure.
    void Teleport();

    void Awake() override { PlayTeleportFX(); }
    void OnTriggerEnter(engine::Collider& other) override;
    void OnAnimatorIK(int layerIndex) override;

private:
    bool m_gone = false;
};
