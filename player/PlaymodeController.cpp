/*
 * Carries out the phone's play mode changes as routines that spread their steps over frames.
 * Initialize must come first, since it stores the input modules, camera drivers and camera that
 * the routines switch. Magic window and cardboard request the same device and differ in stereo:
 * off for the first, on for the second. Mobile requests no device and hands the view to the touch
 * camera.
 */
#include "player/PlaymodeController.h"

#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/VRPointerInputModule.h"
#include "engine/xr/XRSettings.h"
#include "player/MagicWindow.h"
#include "player/TouchCamera.h"

namespace {
constexpr const char* kCardboard = "cardboard";
constexpr const char* kNoDevice = "None";
}  // namespace

void PlaymodeController::Initialize(engine::VRPointerInputModule* pointerInputModule,
                                    engine::StandaloneInputModule* standaloneInputModule, MagicWindow* magicWindow,
                                    TouchCamera* touchCamera, engine::Camera* camera) {
    _pointerInputModule = pointerInputModule;
    _standaloneInputModule = standaloneInputModule;
    _magicWindow = magicWindow;
    _touchCamera = touchCamera;
    _camera = camera;
    // Read once, so Initialize has to run before a driver moves the camera; ResetCamera returns to
    // this place.
    if (camera) m_cameraPlace = camera->transform().localPosition();
}

void PlaymodeController::SetTouchInputEnabled(bool enabled) {
    if (_standaloneInputModule) _standaloneInputModule->SetEnabled(enabled);
    if (_pointerInputModule) _pointerInputModule->SetEnabled(!enabled);
}

engine::Routine PlaymodeController::MagicWindowRoutine() {
    engine::XRSettings::SetEnabled(false);
    co_await engine::NextFrame();
    engine::XRSettings::LoadDeviceByName(kCardboard);
    SetTouchInputEnabled(true);
    ResetCamera();
    EnableTouchCamera(false);
    SetMagicWindowEnabled(true);
}

engine::Routine PlaymodeController::CardboardRoutine() {
    // Both drivers are switched off before the reset, so that neither moves the camera away from
    // its place afterwards.
    SetMagicWindowEnabled(false);
    EnableTouchCamera(false);
    ResetCamera();
    engine::XRSettings::LoadDeviceByName(kCardboard);
    co_await engine::NextFrame();
    engine::XRSettings::SetEnabled(true);
    co_await engine::NextFrame();
    // The VR pointer takes over last, a frame after stereo was enabled; until then this routine
    // leaves the input modules as they were.
    SetTouchInputEnabled(false);
}

engine::Routine PlaymodeController::MobileRoutine() {
    engine::XRSettings::LoadDeviceByName(kNoDevice);
    co_await engine::NextFrame();
    engine::XRSettings::SetEnabled(false);
    SetMagicWindowEnabled(false);
    ResetCamera();
    // Reset comes before enabling, so the touch camera goes live from its reset state.
    if (_touchCamera) _touchCamera->Reset();
    EnableTouchCamera(true);
    SetTouchInputEnabled(true);
}

void PlaymodeController::ResetCamera() {
    if (!_camera) return;
    engine::Transform& camera = _camera->transform();
    camera.SetLocalRotation(engine::Quat::Identity);
    // The rig stands on the ground, so the camera's own place in it is the eye height.
    camera.SetLocalPosition(m_cameraPlace);
    _camera->ResetAspect();
}

void PlaymodeController::SetMagicWindowEnabled(bool enabled) {
    if (_magicWindow) _magicWindow->SetEnabled(enabled);
}

void PlaymodeController::EnableTouchCamera(bool enabled) {
    if (_touchCamera) _touchCamera->SetEnabled(enabled);
}
