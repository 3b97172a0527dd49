/*
 * Turns touches or a single button into throws, shots and shield moves, and passes the work on the
 * hands to a PhoneHands value. Update runs the base step and then, if the input gate is open,
 * exactly one of two input paths. A fire press leaves through HoldRuleFire to the hub and comes
 * back as Fire; a shield move runs as the ActivateShield routine.
 */
#include "player/CardboardPlayerController.h"

#include "actors/Gun.h"
#include "engine/input/Input.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/ui/VRPointerInputModule.h"
#include "game/Game.h"
#include "player/GoogleInputManager.h"
#include "player/HandController.h"
#include "player/PhoneHands.h"
#include "player/PhoneTouchInput.h"

namespace {

// Without a hub the mode reads as None, in which SetInputVisible changes nothing and the tutorial
// stays hidden.
GamePlayMode PlayMode() {
    const Game* game = Game::instance.get();
    return game ? game->PlayMode() : GamePlayMode::None;
}

void SetObjectActive(engine::Component* component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

}  // namespace

void CardboardPlayerController::Start() { UpdateHandedness(); }

void CardboardPlayerController::Update() {
    PlayerController::Update();
    // A closed gate skips both input paths, but the base update has already run.
    if (!PhoneTouchInput::GateOpen()) return;
    if (PhoneTouchInput::TouchScreen()) {
        HandleMobileInput();
    } else {
        SingleButtonHoldStep();
    }
}

void CardboardPlayerController::ShowGameTutorial() {
    if (PlayMode() == GamePlayMode::Mobile && _joystickCanvas) _joystickCanvas->SetActive(true);
}

void CardboardPlayerController::UpdateInputMechanism() {
    if (InputManager) InputManager->UpdateInputMechanism();
}

void CardboardPlayerController::SetHandedness(PlayerHandedness handedness) { Hands().SetHandedness(handedness); }

void CardboardPlayerController::UpdateHandedness() {
    // The platform may name no hand; the rig then keeps the side it has.
    if (const auto hand = PlatformHandedness()) SetHandedness(*hand);
}

void CardboardPlayerController::InputFromPlayer(bool inputFromPlayer) {
    const bool vr = PlayMode() == GamePlayMode::Vr;
    // Hands and pointer take turns: the hands hide while the player points at the interface.
    // Outside Vr the display is always requested as hidden.
    SetHandsVisible(!inputFromPlayer);
    SetInputVisible(vr && inputFromPlayer);
}

void CardboardPlayerController::SetInputVisible(bool visible) {
    switch (PlayMode()) {
        case GamePlayMode::Vr:
            SetObjectActive(Reticle.get(), visible);
            SetObjectActive(Controller.get(), false);
            // The phone has no controller, so the reticle that shows is the pointer that presses.
            if (visible && Reticle) engine::VRPointerInputModule::SetPointer(Reticle.get());
            return;
        case GamePlayMode::MagicWindow:
        case GamePlayMode::Mobile:
            SetObjectActive(Reticle.get(), false);
            SetObjectActive(Controller.get(), false);
            return;
        case GamePlayMode::None: return;
    }
}

bool CardboardPlayerController::HasWeapon() const { return Hands().HasWeapon(); }

Gun* CardboardPlayerController::ActiveGun() const { return Hands().ActiveGun(); }

Shield* CardboardPlayerController::GetShield() const { return Hands().GetShield(); }

bool CardboardPlayerController::ShieldIsActive() const { return Hands().ShieldIsActive(); }

void CardboardPlayerController::Fire() { FirePress(Right ? &Right->transform() : nullptr); }

void CardboardPlayerController::ActivateSnowGun() { SwitchGun(&HandController::ActivateSnowGun); }
void CardboardPlayerController::ActivateTripleSnowGun() { SwitchGun(&HandController::ActivateTripleSnowGun); }
void CardboardPlayerController::ActivateIceGun() { SwitchGun(&HandController::ActivateIceGun); }
void CardboardPlayerController::ActivateRocketGun() { SwitchGun(&HandController::ActivateRocketGun); }

// The member pointer says which gun to raise; the callback gives PhoneHands a way back to this
// rig's DropAllWeapons.
void CardboardPlayerController::SwitchGun(void (HandController::*activate)()) {
    Hands().SwitchGun(activate, this, [this] { DropAllWeapons(); });
}

// The ice gun and the rocket gun keep theirs.
void CardboardPlayerController::ResetAmmo() { Hands().ResetAmmo(); }

void CardboardPlayerController::DropAllWeapons() { Hands().DropWeapon(this); }

void CardboardPlayerController::StartThrowAnimation() {
    if (Right) Right->StartThrowAnimation();
}

void CardboardPlayerController::HoldRuleFire() {
    // Goes to the hub instead of calling Fire directly; with no hub the press is lost.
    if (Game* game = Game::instance.get()) game->TriggerPressed();
}

void CardboardPlayerController::HoldRuleShield(bool raise) { StartCoroutine(ActivateShield(raise)); }

void CardboardPlayerController::SetHandsVisible(bool enable) { Hands().SetVisible(enable); }

// Shows or hides the shield first and places it one frame later. Hands() is called again after the
// wait, so the second step uses the references as they are then.
engine::Routine CardboardPlayerController::ActivateShield(bool activate) {
    Hands().ShowShield(activate);
    co_await engine::NextFrame();
    Hands().PlaceShield();
}

void CardboardPlayerController::HandleMobileInput() {
    // The three callbacks tell Step whether the shield is up, move the shield and fire. The last
    // two do the same as the button rule's hooks, so touch and button play act alike.
    PhoneTouchInput::Step(ShieldHoldTime, m_downTime, m_canActivateShield,
                          {[this] { return ShieldIsActive(); },
                           [this](bool raise) { StartCoroutine(ActivateShield(raise)); }, [this] { HoldRuleFire(); }});
}

// Built from the current references on each call and not stored, so a changed or emptied reference
// counts from the next call on.
PhoneHands CardboardPlayerController::Hands() const { return {HandsRoot.get(), Left.get(), Right.get()}; }
