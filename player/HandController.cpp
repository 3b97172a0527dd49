/*
 * Swaps the glove and the guns by switching their scene objects on and off, with m_activeGun
 * recording which gun is held. The public gun calls all end in Activate; going back to the glove
 * takes RemoveWeapon, then ActivateGlove.
 */
#include "player/HandController.h"

#include "actors/Gun.h"
#include "engine/animation/Animator.h"

void HandController::Awake() {
    if (m_glove) m_gloveAnimator = m_glove->GetComponent<engine::Animator>();
}

void HandController::RemoveWeapon() {
    if (!m_activeGun) return;
    m_activeGun->gameObject().SetActive(false);
    m_activeGun = nullptr;
}

void HandController::ActivateGlove() {
    if (m_glove) m_glove->SetActive(true);
}

void HandController::StartThrowAnimation() {
    if (m_gloveAnimator) m_gloveAnimator->SetTrigger("Throw");
}

void HandController::Activate(Gun* gun) {
    // A slot that the template left empty changes nothing, so the hand never ends up empty.
    if (!gun) return;
    if (m_glove) m_glove->SetActive(false);
    // The chosen gun is skipped, so activating the gun already in hand does not switch it off and
    // on again.
    for (Gun* other : {m_snowgun.get(), m_tripleSnowgun.get(), m_icegun.get(), m_rocketgun.get()}) {
        if (other && other != gun) other->gameObject().SetActive(false);
    }
    gun->gameObject().SetActive(true);
    m_activeGun = gun;
    gun->SetHandedness(m_handedness);
}
