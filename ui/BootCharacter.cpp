/*
 * Eases the head's look-at point toward the pointer's reticle at each inverse-kinematics pass.
 */
#include "ui/BootCharacter.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/Objects.h"
#include "engine/time/Time.h"
#include "player/XRMobileInput.h"
#include "ui/Boot.h"

void BootCharacter::Awake() {
    m_anim = GetComponent<engine::Animator>();
    m_boot = engine::FindObjectOfType<Boot>();
}

void BootCharacter::OnAnimatorIK(int) {
    // The rig, and with it the pointer, comes with the lobby's first frame.
    const Tolvane::XRMobileInput* input = m_boot ? m_boot->Input() : nullptr;
    if (!m_anim || !input) return;
    // At 60 frames a second and speed 4 this is about 0.067; the cap at 1 keeps a long frame from
    // overshooting the reticle.
    const float t = std::min(1.0f, engine::Time::deltaTime() * lookatSpeed);
    m_lookatPosition = glm::mix(m_lookatPosition, input->ReticlePosition(), t);
    m_anim->SetLookAtPosition(m_lookatPosition);
    m_anim->SetLookAtWeight(1.0f, 0.15f, 1.0f, 1.0f);
}
