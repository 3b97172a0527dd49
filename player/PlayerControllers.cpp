/*
 * Turns touches or headset buttons into fire presses and shield routines. Update asks the gate
 * first, then takes the touch or the controller path by play mode; both send a fire press to the
 * hub and start ActivateShield for the shield. Fire instead uses this component's own gun or
 * throw. Hand and weapon operations go through a PhoneHands that Hands() builds anew for each
 * call.
 */
#include "player/PlayerControllers.h"

#include "actors/Gun.h"
#include "engine/sdk/controllers/HeadsetController.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "game/Game.h"
#include "player/HandController.h"
#include "player/PhoneTouchInput.h"
#include "player/PlayerController.h"

namespace {

// A plain function, so that it serves both paths and converts to the fire action of
// PhoneTouchInput::Step; without a hub the press is dropped.
void TriggerPressed() {
    if (Game* game = Game::instance.get()) game->TriggerPressed();
}

}  // namespace

void PlayerControllers::Start() { UpdateHandedness(); }

void PlayerControllers::Update() {
    // A closed gate leaves m_downTime and m_canActivateShield as they are until it opens again.
    if (!PhoneTouchInput::GateOpen()) return;
    if (PhoneTouchInput::TouchScreen()) {
        HandleMobileInput();
    } else {
        HandleControllerInput();
    }
}

// The app button held starts a shield routine every frame: each keeps the shield up and the
// right hand hidden, and moves the shield to the left hand a frame later.
void PlayerControllers::HandleControllerInput() {
    using engine::sdk::HeadsetController;
    if (HeadsetController::AppButton()) StartCoroutine(ActivateShield(true));
    if (HeadsetController::AppButtonUp()) {
        StartCoroutine(ActivateShield(false));
        // The controller path never adds to m_downTime; this clears what touches may have left
        // before a change of play mode.
        m_downTime = 0.0f;
    }
    if (HeadsetController::ClickButtonDown() && !ShieldIsActive()) TriggerPressed();
}

void PlayerControllers::HandleMobileInput() {
    // Step updates both members through references. A finger on the right half, held for eleven
    // frames of 0.02 s after the one it began in, reaches 0.22, over 0.21, and raises the shield;
    // lifted sooner, with the shield down, it fires.
    PhoneTouchInput::Step(ShieldHoldTime, m_downTime, m_canActivateShield,
                          {[this] { return ShieldIsActive(); },
                           [this](bool raise) { StartCoroutine(ActivateShield(raise)); }, TriggerPressed});
}

void PlayerControllers::Fire() {
    if (Gun* gun = ActiveGun()) {
        gun->Fire();
    } else {
        NewSnowball(SnowballThrowOrigin());
    }
    Game* game = Game::instance.get();
    if (game && game->gameState == GameState::Game) game->AddShots(1);
}

void PlayerControllers::NewSnowball(engine::Transform* snowballThrowOrigin) {
    if (!m_isThrowing && snowballThrowOrigin) StartCoroutine(ThrowBallRoutine(snowballThrowOrigin));
}

engine::Routine PlayerControllers::ThrowBallRoutine(engine::Ref<engine::Transform> snowballThrowOrigin) {
    m_isThrowing = true;
    if (Right) Right->StartThrowAnimation();
    co_await engine::Seconds(PlayerController::ThrowWindUp);
    // SnowballSpeed is passed as a force, in place of the 3200 that PlayerController::ThrowForce
    // gives by default.
    if (snowballThrowOrigin) PlayerController::ReleaseSnowball(*snowballThrowOrigin, SnowballSpeed);
    co_await engine::Seconds(PlayerController::ThrowRecovery);
    m_isThrowing = false;
}

void PlayerControllers::ActivateSnowGun() { SwitchGun(&HandController::ActivateSnowGun); }
void PlayerControllers::ActivateTripleSnowGun() { SwitchGun(&HandController::ActivateTripleSnowGun); }
void PlayerControllers::ActivateIceGun() { SwitchGun(&HandController::ActivateIceGun); }
void PlayerControllers::ActivateRocketGun() { SwitchGun(&HandController::ActivateRocketGun); }

void PlayerControllers::SwitchGun(void (HandController::*activate)()) {
    // The owner given here must be the one DropAllWeapons passes to DropWeapon, since the gun
    // forgets its callback by owner.
    Hands().SwitchGun(activate, this, [this] { DropAllWeapons(); });
}

void PlayerControllers::ResetAmmo() { Hands().ResetAmmo(); }

void PlayerControllers::DropAllWeapons() { Hands().DropWeapon(this); }

void PlayerControllers::SetHandedness(PlayerHandedness handedness) { Hands().SetHandedness(handedness); }

void PlayerControllers::UpdateHandedness() {
    if (const auto hand = PlatformHandedness()) SetHandedness(*hand);
}

Shield* PlayerControllers::GetShield() const { return Hands().GetShield(); }

bool PlayerControllers::ShieldIsActive() const { return Hands().ShieldIsActive(); }

Gun* PlayerControllers::ActiveGun() const { return Hands().ActiveGun(); }

bool PlayerControllers::HandsVisible() const { return Hands().Visible(); }

void PlayerControllers::SetHandsVisible(bool visible) { Hands().SetVisible(visible); }

void PlayerControllers::SetInputVisible(bool visible) {
    if (Controller) Controller->gameObject().SetActive(visible);
    if (Reticle) Reticle->gameObject().SetActive(false);
}

engine::Transform* PlayerControllers::SnowballThrowOrigin() const { return Right ? &Right->transform() : nullptr; }

engine::Routine PlayerControllers::ActivateShield(bool activate) {
    Hands().ShowShield(activate);
    co_await engine::NextFrame();
    // Hands() is called again after the wait: a PhoneHands holds raw pointers, which may no longer
    // be valid a frame later.
    Hands().PlaceShield();
}

PhoneHands PlayerControllers::Hands() const { return {HandsRoot.get(), Left.get(), Right.get()}; }
