#pragma once

#include "engine/core/Component.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Event.h"

// The other headset family's back key: decodes its presses, frame by frame in real time, into
// short presses and double taps, and offers the headset system's own quit confirmation. A short
// press raises BackButtonPressed; a double tap is decoded but does nothing. Without a head-mounted
// display the component switches itself off. Main thread only.
class QuitToOculusHome : public engine::Component {
public:
    enum class BackButtonAction { NONE = 0, DOUBLE_TAP = 1, SHORT_PRESS = 2 };

    engine::KeyCode keyCode = engine::KeyCode::Escape;
    // Seconds from the gesture's first press: two presses and releases sooner than
    // _doubleTapDelay are a double tap; one released later than _shortPressDelay is a short
    // press; a gesture lasting past _longPressDelay is dropped.
    float _doubleTapDelay = 0.25f;
    float _shortPressDelay = 0.25f;
    float _longPressDelay = 0.75f;

    engine::Event<engine::EmptyEventArgs> BackButtonPressed;

    // Advances the decoder by one frame.
    BackButtonAction HandleBackButtonState();
    // Ends the gesture and returns `action`.
    BackButtonAction ResetAndSendAction(BackButtonAction action);
    // Opens the headset system's quit confirmation.
    void ShowConfirmQuitMenu();
    void OnBackButtonPress(const engine::EmptyEventArgs& e);

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

private:
    void Reset();

    int _downCount = 0;
    int _upCount = 0;
    float _initialDownTime = -1.0f;
};
