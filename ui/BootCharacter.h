#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
}
class Boot;

// A lobby character whose head follows the lobby rig's pointer with a lag of about a quarter
// of a second: at each inverse-kinematics pass of its animator (on the same object) the point it
// looks at moves toward the reticle by frame time × lookatSpeed of the way. Main thread only.
class BootCharacter : public engine::Component {
public:
    float lookatSpeed = 4.0f;

    // Finds its animator and the scene's Boot.
    void Awake() override;
    void OnAnimatorIK(int layerIndex) override;

    engine::Vector3 lookatPosition() const { return m_lookatPosition; }

private:
    engine::Ref<engine::Animator> m_anim;
    engine::Ref<Boot> m_boot;
    engine::Vector3 m_lookatPosition{0.0f};
};
