#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"

// The quit pop-up, on the root of its two templates (levels and survival). It switches the rig
// to pointer input and eases the global time scale from 1 to 0 over OpenTime seconds of real
// time; OK returns to the menu through Game::QuitToMenu, Cancel resumes play. Closing always
// hands back a time scale of 1 and destroys the pop-up a frame later, which clears
// Game::QuitToMenuIsOpen. Main thread only.
class QuitToMenuPopup : public engine::Component {
public:
    static constexpr float OpenTime = 0.5f;

    void ButtonOk_Click();
    void ButtonCancel_Click();
    // Starts the closing; a pop-up closes once.
    void ForceClose();
    bool closing() const { return m_closing; }

    void Start() override;

private:
    engine::Routine OpenDialog();
    engine::Routine Close();
    void StartClose();

    engine::RoutineHandle m_open{};
    bool m_closing = false;
};
