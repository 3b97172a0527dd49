/*
 * Steers a head target from the input axes and lets the body chase it, turning first and moving
 * second, while each frame's change feeds the animator's blends. Update does nothing without
 * tgtHead; OnAnimatorIK does not use it and needs only the animator found in Awake.
 */
#include "player/LocomotionVR.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternions.h"
#include "engine/time/Time.h"

void LocomotionVR::Awake() { m_anim = GetComponent<engine::Animator>(); }

void LocomotionVR::Update() {
    if (!tgtHead) return;
    const float deltaTime = engine::Time::deltaTime();
    engine::Transform& body = transform();
    tgtHead->Rotate(engine::Vector3(0.0f, engine::Input::GetAxis("Horizontal") * deltaTime * tgtRotSpeed, 0.0f));
    const engine::Quaternion lastRotation = body.rotation();
    // The third argument is the share of the remaining turn: at 60 frames per second 5 / 60 closes
    // about a twelfth of it.
    body.SetRotation(engine::Quat::Slerp(lastRotation, tgtHead->rotation(), deltaTime * tgtLerpSpeed));
    m_velRot = engine::Quat::Angle(body.rotation(), lastRotation);
    // Not clamped, unlike the position blends: a turn of 3 degrees with the multiplier 0.5 gives
    // 1.5.
    if (m_anim) m_anim->SetFloat("BlendR", m_velRot * rotBlendMultiplier);
    MoveHeadTarget(deltaTime);
    FollowHeadTarget(deltaTime);
}

void LocomotionVR::MoveHeadTarget(float deltaTime) const {
    const float step = deltaTime * tgtPosSpeed;
    tgtHead->SetPosition(tgtHead->position() + tgtHead->forward() * (engine::Input::GetAxis("Vertical") * step) +
                         tgtHead->right() * (engine::Input::GetAxis("Strafe") * step));
}

// The body keeps to the ground under the head target and eases there along an arc (directions
// and lengths interpolated), not a straight line.
void LocomotionVR::FollowHeadTarget(float deltaTime) {
    engine::Transform& body = transform();
    const engine::Vector3 last = body.position();
    const engine::Vector3 goal(tgtHead->position().x, 0.0f, tgtHead->position().z);
    body.SetPosition(engine::Vec3::Slerp(last, goal, deltaTime * tgtLerpSpeed));
    // Measured after this frame's turn, so x is sideways and z forward in the body's new facing.
    m_velPos = body.InverseTransformVector(body.position() - last);
    if (!m_anim) return;
    // With the multiplier 20, a sideways step of 0.03 gives 0.6, and 0.05 or more reaches the
    // limit of 1.
    m_anim->SetFloat("BlendX", std::clamp(m_velPos.x * posBlendMultiplier, -1.0f, 1.0f));
    m_anim->SetFloat("BlendY", std::clamp(m_velPos.z * posBlendMultiplier, -1.0f, 1.0f));
}

void LocomotionVR::OnAnimatorIK(int) {
    if (!m_anim) return;
    for (const auto& [goal, target] : {std::pair{engine::AvatarIKGoal::LeftHand, tgtHandLeft.get()},
                                       std::pair{engine::AvatarIKGoal::RightHand, tgtHandRight.get()}}) {
        if (!target) continue;
        m_anim->SetIKPositionWeight(goal, 1.0f);
        m_anim->SetIKPosition(goal, target->position());
    }
    // The hands come first, so a missing look-at target ends the pass with them already placed.
    if (!tgtLookAt) return;
    m_anim->SetLookAtWeight(1.0f, 0.25f, 0.5f, 1.0f);
    m_anim->SetLookAtPosition(tgtLookAt->position());
}
