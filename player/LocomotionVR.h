#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
}

// An avatar driven by the input axes: the head target turns with "Horizontal" and moves with
// "Vertical" (forward) and "Strafe" (sideways), the body eases after it on the ground, and the
// body's movement in its own frame feeds the animator's blend values ("BlendX", "BlendY",
// "BlendR"); the animator's IK pass puts the hands on their targets and the look on the look-at
// target. The targets are set by the scene; only the look-at target may be missing. Runs each
// frame in game time. Main thread only.
class LocomotionVR : public engine::Component {
public:
    // The avatar's animator, on the same object, taken at creation.
    engine::Ref<engine::Animator> m_anim;
    // The body's movement in the last frame, in its own frame, and its turn in degrees.
    engine::Vector3 m_velPos{0.0f};
    float m_velRot = 0.0f;
    engine::Ref<engine::Transform> tgtHead;
    engine::Ref<engine::Transform> tgtHandLeft;
    engine::Ref<engine::Transform> tgtHandRight;
    engine::Ref<engine::Transform> tgtLookAt;
    // Units and degrees per second of the head target's movement and turn.
    float tgtPosSpeed = 2.0f;
    float tgtRotSpeed = 150.0f;
    float posBlendMultiplier = 20.0f;
    float rotBlendMultiplier = 0.5f;
    // The rate at which the body follows the head target.
    float tgtLerpSpeed = 5.0f;

    void Awake() override;
    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

private:
    void MoveHeadTarget(float deltaTime) const;
    void FollowHeadTarget(float deltaTime);
};
