#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

namespace engine {
class Camera;
}

// Switches between the phone play modes (touch screen, magic window, cardboard viewer). The
// hub initialises it in the phone build and starts the mode routine on itself. The VR device
// switching, the camera drivers and the two interface input modules come with the phone play
// modes; for now the routines end at once and only the choices are kept.
class PlaymodeController : public engine::Component {
public:
    enum class Mode { None, Mobile, MagicWindow, Cardboard };

    void Initialize(engine::Camera* camera);
    // True: the touch and mouse input module is live; false: the VR pointer module.
    void SetTouchInputEnabled(bool enabled) { m_touchInputEnabled = enabled; }
    engine::Routine MagicWindowRoutine();
    engine::Routine CardboardRoutine();
    engine::Routine MobileRoutine();

    bool touchInputEnabled() const { return m_touchInputEnabled; }
    Mode startedMode() const { return m_startedMode; }

private:
    engine::Ref<engine::Camera> _camera;
    bool m_touchInputEnabled = false;
    Mode m_startedMode = Mode::None;
};
