#include "player/PhoneTouchInput.h"

#include <string>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/Game.h"

bool PhoneTouchInput::GateOpen() {
    const Game* game = Game::instance.get();
    if (!game) return false;
    const engine::EventSystem* events = engine::EventSystem::current();
    if (events && events->IsPointerOverGameObject()) return false;
    return game->gameState != GameState::PreMenu && game->gameState != GameState::Menu;
}

bool PhoneTouchInput::TouchScreen() {
    const Game* game = Game::instance.get();
    return game && game->PlayMode() == GamePlayMode::Mobile;
}

void PhoneTouchInput::Step(float holdTime, float& downTime, bool& canActivateShield, const Actions& actions) {
    // The count is read again at each step: a handler may change what the rig sees.
    for (int i = 0; i < engine::Input::touchCount(); ++i) {
        HandleTouch(engine::Input::GetTouch(i), holdTime, downTime, canActivateShield, actions);
    }
}

void PhoneTouchInput::HandleTouch(const engine::Touch& touch, float holdTime, float& downTime, bool& canActivateShield,
                                  const Actions& actions) {
    using engine::TouchPhase;
    if (touch.fingerId < 0) {
        engine::Log::Warning("Phone rig: touch with finger id " + std::to_string(touch.fingerId) + " ignored");
        return;
    }
    const bool rightHalf = touch.position.x > 0.5f * static_cast<float>(engine::Screen::width());
    if (rightHalf && touch.phase == TouchPhase::Began) canActivateShield = true;
    if (rightHalf && (touch.phase == TouchPhase::Stationary || touch.phase == TouchPhase::Moved)) {
        downTime += engine::Time::deltaTime();
        if (downTime > holdTime && canActivateShield && !actions.shieldIsActive()) actions.shield(true);
    }
    // A cancelled touch releases what it held as an ended one does, but a tap that the system
    // took away is no tap: it never fires.
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled) return;
    if (downTime > holdTime && actions.shieldIsActive()) {
        actions.shield(false);
    } else if (rightHalf && touch.phase == TouchPhase::Ended) {
        actions.fire();
    }
    downTime = 0.0f;
    canActivateShield = false;
}
