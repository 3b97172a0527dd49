#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"

namespace engine {
class Camera;
class StandaloneInputModule;
class VRPointerInputModule;
}  // namespace engine
class MagicWindow;
class TouchCamera;

// Switches between the phone play modes: the touch screen (Mobile), the phone held up as a
// window (MagicWindow) and the cardboard viewer. Each mode routine requests the VR device by name,
// switches stereo rendering, enables the camera driver of the mode and chooses which of the two
// interface input modules is live, one step a frame. The hub initialises it once in the phone
// build and starts the routines on itself; a routine still running when another starts goes on,
// and the later one's steps win where they overlap. Main thread only.
class PlaymodeController : public engine::Component {
public:
    // Any reference may be null; what it would switch is then skipped. The camera's local
    // position here is where ResetCamera puts it back.
    void Initialize(engine::VRPointerInputModule* pointerInputModule,
                    engine::StandaloneInputModule* standaloneInputModule, MagicWindow* magicWindow,
                    TouchCamera* touchCamera, engine::Camera* camera);
    // True: the touch and mouse module is live; false: the VR pointer module. Exactly one is.
    void SetTouchInputEnabled(bool enabled);
    engine::Routine MagicWindowRoutine();
    engine::Routine CardboardRoutine();
    engine::Routine MobileRoutine();
    // The camera looks straight ahead from its place in the rig, with the screen's aspect.
    void ResetCamera();

private:
    void SetMagicWindowEnabled(bool enabled);
    void EnableTouchCamera(bool enabled);

    engine::Ref<MagicWindow> _magicWindow;
    engine::Ref<TouchCamera> _touchCamera;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::VRPointerInputModule> _pointerInputModule;
    engine::Ref<engine::StandaloneInputModule> _standaloneInputModule;
    engine::Vector3 m_cameraPlace{0.0f};
};
