/*
 * Presents two HandControllers as one set of operations: the right hand carries the guns and
 * glove, the left one the shield, and a missing hand or shield turns its part into nothing. The
 * OutOfAmmo subscription follows the gun in hand: SwitchGun moves it and DropWeapon ends it, both
 * by owner, so callers must pass the same owner to each.
 */
#include "player/PhoneHands.h"

#include "actors/Gun.h"
#include "actors/Shield.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/HandController.h"

namespace {

void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

bool ObjectActive(const engine::Component* component) { return component && component->gameObject().activeSelf(); }

}  // namespace

void PhoneHands::SetHandedness(PlayerHandedness handedness) const {
    if (m_root) {
        engine::Vector3 scale = m_root->localScale();
        switch (handedness) {
            case PlayerHandedness::Left: scale.x = -1.0f; break;
            case PlayerHandedness::Right: scale.x = 1.0f; break;
        }
        // The sign is set, not flipped, so asking for Left twice still gives -1; y and z keep
        // their scale.
        m_root->SetLocalScale(scale);
    }
    if (!m_right) return;
    m_right->SetHandedness(handedness);
    // The hand passes its side on only when a gun is activated, so a gun already held is told
    // here.
    if (Gun* gun = m_right->ActiveGun()) gun->SetHandedness(handedness);
}

bool PhoneHands::HasWeapon() const { return m_right && m_right->HasWeapon(); }

Gun* PhoneHands::ActiveGun() const { return m_right ? m_right->ActiveGun() : nullptr; }

Shield* PhoneHands::GetShield() const { return m_left ? m_left->GetShield() : nullptr; }

bool PhoneHands::ShieldIsActive() const { return ObjectActive(GetShield()); }

bool PhoneHands::Visible() const { return ObjectActive(m_left) && ObjectActive(m_right); }

void PhoneHands::SetVisible(bool visible) const {
    SetObjectActive(m_left, visible);
    SetObjectActive(m_right, visible);
    // Lowered for either value, so showing the hands again does not bring back a raised shield.
    SetObjectActive(GetShield(), false);
}

void PhoneHands::ResetAmmo() const {
    if (!m_right) return;
    if (Gun* gun = m_right->GetSnowgun()) gun->SetAmmo(0);
    if (Gun* gun = m_right->GetTripleSnowgun()) gun->SetAmmo(0);
}

void PhoneHands::SwitchGun(void (HandController::*activate)(), const void* owner, std::function<void()> onDry) const {
    if (!m_right) return;
    if (Gun* gun = m_right->ActiveGun()) gun->OutOfAmmo.Unsubscribe(owner);
    (m_right->*activate)();
    // If the slot was empty the old gun is still in hand, and it is subscribed again with the new
    // handler.
    if (Gun* gun = m_right->ActiveGun()) {
        gun->OutOfAmmo.Subscribe(owner, [onDry = std::move(onDry)](const void*, const engine::EmptyEventArgs&) { onDry(); });
    }
}

void PhoneHands::DropWeapon(const void* owner) const {
    Gun* gun = ActiveGun();
    if (!gun) return;
    gun->OutOfAmmo.Unsubscribe(owner);
    // A gun in hand implies m_right is set, so it needs no check of its own.
    m_right->RemoveWeapon();
    m_right->ActivateGlove();
}

void PhoneHands::ShowShield(bool raise) const {
    Shield* shield = GetShield();
    if (!shield) return;
    // Shown first either way, so that a lowering passes through the shield's enabling as a
    // raising does.
    shield->gameObject().SetActive(true);
    if (!raise) shield->gameObject().SetActive(false);
    // The right hand is hidden while the shield is up, so Visible() is false for that time.
    SetObjectActive(m_right, !raise);
}

void PhoneHands::PlaceShield() const {
    Shield* shield = GetShield();
    // Only the position is taken from the left hand; the shield keeps its rotation.
    if (shield && m_left) shield->transform().SetPosition(m_left->transform().position());
}
