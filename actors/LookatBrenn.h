#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}

// Turns a character's head and eyes, not its body, to the main camera in its animator's
// inverse-kinematics pass. Without the hub or its camera the head keeps its animation.
class LookatBrenn : public engine::Component {
public:
    engine::Ref<engine::Animator> m_anim;  // its own, found at wake-up

    void Awake() override;
    void OnAnimatorIK(int layerIndex) override;
};
