#include "player/CardboardPlayerController.h"

#include <string>

#include "actors/Gun.h"
#include "actors/Shield.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/VRPointerInputModule.h"
#include "game/Game.h"
#include "player/GoogleInputManager.h"
#include "player/HandController.h"

namespace {

bool PointerOverInterface() {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->IsPointerOverGameObject();
}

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
    const Game* game = Game::instance.get();
    if (!game || PointerOverInterface()) return;
    if (game->gameState == GameState::PreMenu || game->gameState == GameState::Menu) return;
    if (game->PlayMode() == GamePlayMode::Mobile) {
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

void CardboardPlayerController::SetHandedness(PlayerHandedness handedness) {
    if (HandsRoot) {
        engine::Vector3 scale = HandsRoot->localScale();
        switch (handedness) {
            case PlayerHandedness::Left: scale.x = -1.0f; break;
            case PlayerHandedness::Right: scale.x = 1.0f; break;
        }
        HandsRoot->SetLocalScale(scale);
    }
    if (!Right) return;
    Right->SetHandedness(handedness);
    if (Gun* gun = Right->ActiveGun()) gun->SetHandedness(handedness);
}

void CardboardPlayerController::UpdateHandedness() {
    if (const auto hand = PlatformHandedness()) SetHandedness(*hand);
}

void CardboardPlayerController::InputFromPlayer(bool inputFromPlayer) {
    const bool vr = PlayMode() == GamePlayMode::Vr;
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

bool CardboardPlayerController::HasWeapon() const { return Right && Right->HasWeapon(); }

Gun* CardboardPlayerController::ActiveGun() const { return Right ? Right->ActiveGun() : nullptr; }

Shield* CardboardPlayerController::GetShield() const { return Left ? Left->GetShield() : nullptr; }

bool CardboardPlayerController::ShieldIsActive() const {
    const Shield* shield = GetShield();
    return shield && shield->gameObject().activeSelf();
}

void CardboardPlayerController::Fire() { FirePress(Right ? &Right->transform() : nullptr); }

void CardboardPlayerController::ActivateSnowGun() { SwitchGun(&HandController::ActivateSnowGun); }
void CardboardPlayerController::ActivateTripleSnowGun() { SwitchGun(&HandController::ActivateTripleSnowGun); }
void CardboardPlayerController::ActivateIceGun() { SwitchGun(&HandController::ActivateIceGun); }
void CardboardPlayerController::ActivateRocketGun() { SwitchGun(&HandController::ActivateRocketGun); }

void CardboardPlayerController::SwitchGun(void (HandController::*activate)()) {
    if (!Right) return;
    UnsubscribeFromGun();
    (Right.get()->*activate)();
    if (Gun* gun = Right->ActiveGun()) gun->OutOfAmmo.Subscribe(this, &CardboardPlayerController::ActiveGun_OutOfAmmo);
}

void CardboardPlayerController::UnsubscribeFromGun() {
    if (Gun* gun = ActiveGun()) gun->OutOfAmmo.Unsubscribe(this, &CardboardPlayerController::ActiveGun_OutOfAmmo);
}

void CardboardPlayerController::ResetAmmo() {
    if (!Right) return;
    // The ice gun and the rocket gun keep theirs.
    if (Gun* gun = Right->GetSnowgun()) gun->SetAmmo(0);
    if (Gun* gun = Right->GetTripleSnowgun()) gun->SetAmmo(0);
}

void CardboardPlayerController::DropAllWeapons() {
    if (!HasWeapon()) return;
    UnsubscribeFromGun();
    Right->RemoveWeapon();
    Right->ActivateGlove();
}

void CardboardPlayerController::ActiveGun_OutOfAmmo(const void*, const engine::EmptyEventArgs&) { DropAllWeapons(); }

void CardboardPlayerController::StartThrowAnimation() {
    if (Right) Right->StartThrowAnimation();
}

void CardboardPlayerController::HoldRuleFire() {
    if (Game* game = Game::instance.get()) game->TriggerPressed();
}

void CardboardPlayerController::HoldRuleShield(bool raise) { StartCoroutine(ActivateShield(raise)); }

void CardboardPlayerController::SetHandsVisible(bool enable) {
    SetObjectActive(Left.get(), enable);
    SetObjectActive(Right.get(), enable);
    SetObjectActive(GetShield(), false);
}

engine::Routine CardboardPlayerController::ActivateShield(bool activate) {
    engine::Ref<Shield> shield = GetShield();
    if (!shield) co_return;
    shield->gameObject().SetActive(true);
    if (!activate) {
        shield->gameObject().SetActive(false);
        SetObjectActive(Right.get(), true);
    } else {
        SetObjectActive(Right.get(), false);
    }
    co_await engine::NextFrame();
    if (shield && Left) shield->transform().SetPosition(Left->transform().position());
}

void CardboardPlayerController::HandleMobileInput() {
    // The count is read again at each step: a handler may change what the rig sees.
    for (int i = 0; i < engine::Input::touchCount(); ++i) HandleTouch(engine::Input::GetTouch(i));
}

void CardboardPlayerController::HandleTouch(const engine::Touch& touch) {
    using engine::TouchPhase;
    if (touch.fingerId < 0) {
        engine::Log::Warning("CardboardPlayerController: touch with finger id " + std::to_string(touch.fingerId) +
                             " ignored");
        return;
    }
    const bool rightHalf = touch.position.x > 0.5f * static_cast<float>(engine::Screen::width());
    if (rightHalf && touch.phase == TouchPhase::Began) m_canActivateShield = true;
    if (rightHalf && (touch.phase == TouchPhase::Stationary || touch.phase == TouchPhase::Moved)) {
        m_downTime += engine::Time::deltaTime();
        if (m_downTime > ShieldHoldTime && m_canActivateShield && !ShieldIsActive()) {
            StartCoroutine(ActivateShield(true));
        }
    }
    // A cancelled touch releases what it held as an ended one does, but a tap that the system
    // took away is no tap: it never fires.
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) return;
    if (m_downTime > ShieldHoldTime && ShieldIsActive()) {
        StartCoroutine(ActivateShield(false));
    } else if (rightHalf && touch.phase == TouchPhase::Ended) {
        HoldRuleFire();
    }
    m_downTime = 0.0f;
    m_canActivateShield = false;
}
