#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/platform/Event.h"

namespace engine {
class ParticleSystem;
}

// One level selector of the lobby: while the pointer rests on it, it turns its back to the main
// camera (so its readable side faces the player) and grows to scaleFactor times its resting
// size; when the pointer leaves it eases back to rest. The focus timer runs at `speed` per
// second of game time, so each way takes 1 / speed seconds. Entering also sets the "Reaction"
// trigger of every active lobby character. The scene binds the pointer's enter and exit on the
// selector's canvas to the two handlers. Main thread only.
class BootSelector : public engine::Component {
public:
    float scaleFactor = 1.25f;
    float speed = 1.0f;
    // Stopped when the pointer leaves; may be none.
    engine::Ref<engine::ParticleSystem> selectionFX;

    // Raised with the selector as sender.
    engine::Event<engine::EmptyEventArgs> Selected;
    engine::Event<engine::EmptyEventArgs> Deselected;

    void Awake() override;
    void Update() override;

    void OnPointerEnterEvent();
    void OnPointerExitEvent();

    bool inFocus() const { return m_inFocus; }
    float timer() const { return m_timer; }
    engine::Quaternion defaultRotation() const { return m_defaultRotation; }
    engine::Vector3 defaultScale() const { return m_defaultScale; }

private:
    void FocusStep();
    void RestStep();

    bool m_inFocus = false;
    float m_timer = 0.0f;
    engine::Quaternion m_defaultRotation{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Vector3 m_defaultScale{1.0f};
};
