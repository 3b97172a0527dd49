/*
 * Polls one key each frame and decodes its presses with two counters and the time of the first
 * press. Update feeds the decoder and raises the event for a short press. A gesture ends in Reset,
 * either with a decoded action or because it lasted too long.
 */
#include "ui/QuitToOculusHome.h"

#include "engine/input/Input.h"
#include "engine/sdk/controllers/HeadsetManager.h"
#include "engine/time/Time.h"

void QuitToOculusHome::Awake() {
    if (!engine::sdk::HeadsetManager::isHmdPresent()) SetEnabled(false);
}

// Keys held when the game was paused must not read as held on resuming.
void QuitToOculusHome::OnApplicationPause(bool paused) {
    if (!paused) engine::Input::ResetInputAxes();
}

void QuitToOculusHome::Update() {
    if (HandleBackButtonState() == BackButtonAction::SHORT_PRESS) OnBackButtonPress(engine::EmptyEventArgs{});
}

void QuitToOculusHome::Reset() {
    _downCount = 0;
    _upCount = 0;
    _initialDownTime = -1.0f;
}

QuitToOculusHome::BackButtonAction QuitToOculusHome::ResetAndSendAction(BackButtonAction action) {
    Reset();
    return action;
}

// Runs on every frame while the key is up, so a quick tap becomes a short press once
// _shortPressDelay has passed unless a second press comes first.
QuitToOculusHome::BackButtonAction QuitToOculusHome::HandleBackButtonState() {
    // Real time, so the gesture is still timed while the game's time scale is 0.
    const float now = engine::Time::realtimeSinceStartup();
    const float elapsed = now - _initialDownTime;
    if (engine::Input::GetKeyDown(keyCode)) {
        // Only the first press sets the start; a second one is measured against the same moment.
        if (_downCount == 0) _initialDownTime = now;
        _downCount += 1;
        return BackButtonAction::NONE;
    }
    if (_downCount == 0) return BackButtonAction::NONE;
    if (engine::Input::GetKey(keyCode)) {
        // Counts a press whose key-down frame was not counted: with 1 press and 1 release so far,
        // a held key makes it 2 presses.
        if (_downCount <= _upCount) _downCount += 1;
        if (elapsed > _longPressDelay) Reset();
        return BackButtonAction::NONE;
    }
    if (_initialDownTime < 0.0f) return BackButtonAction::NONE;
    // Counts a release once per press: after 1 press the first frame with the key up makes it 1,
    // and later frames leave it there.
    if (_upCount < _downCount) _upCount += 1;
    if (elapsed < _doubleTapDelay) {
        if (_downCount == 2 && _upCount == 2) return ResetAndSendAction(BackButtonAction::DOUBLE_TAP);
        return BackButtonAction::NONE;
    }
    if (elapsed > _shortPressDelay && elapsed < _longPressDelay) {
        // A tap released at 0.1 s is reported on the first frame past 0.25 s, and one released at
        // 0.5 s on the release frame. Two presses completed after 0.25 s match neither action and
        // are dropped past 0.75 s.
        if (_downCount == 1 && _upCount == 1) return ResetAndSendAction(BackButtonAction::SHORT_PRESS);
        return BackButtonAction::NONE;
    }
    if (elapsed > _longPressDelay) Reset();
    return BackButtonAction::NONE;
}

void QuitToOculusHome::ShowConfirmQuitMenu() { engine::sdk::HeadsetManager::PlatformUIConfirmQuit(); }

void QuitToOculusHome::OnBackButtonPress(const engine::EmptyEventArgs& e) {
    if (BackButtonPressed.HasListeners()) BackButtonPressed.Raise(this, e);
}
