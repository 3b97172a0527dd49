#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"
#include "engine/time/RoutineScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The tutorial pop-up, on the root of its template. It freezes the game while it is open: it
// grows over animationTime seconds of real time while the global time scale falls from the one
// found at its creation to 0, and on confirm shrinks back while the time scale rises again, then
// destroys its object. While it is open Game::isLookingAtPopup is set and the rig is in pointer
// input. The interface fills the text and picture after creation and marks whether it
// interrupted slow motion, which the close resumes. Main thread only.
class HUDPopup : public engine::Component {
public:
    engine::Ref<engine::Button> buttonConfirm;
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Image> tutorialImage;
    float animationTime = 1.0f;
    float savedTimeScale = 1.0f;
    engine::Vector3 savedLocalScale{1.0f};
    bool wasInSlowMotion = false;

    // Records the time scale and the full size and starts the opening; runs at creation.
    void Init();
    // The confirm button's handler.
    void ClickedConfirm();
    // Starts the closing at once; a pop-up closes once.
    void ForceClose();
    bool closing() const { return m_closing; }

    void Awake() override { Init(); }

private:
    engine::Routine Open();
    engine::Routine Close();
    void StartClose();
    // A pop-up found while the game was frozen must not leave it frozen when it closes.
    float TimeScaleToRestore() const;

    engine::RoutineHandle m_open{};
    bool m_closing = false;
};
