/*
 * Copies the controller's buttons, touch and orientation into the shared state record each frame,
 * along with the position of the reticle found at start. Visibility is separate: it switches the
 * model and the laser, and Update does not look at it.
 */
#include "player/DaydreamControllerInput.h"

#include "engine/sdk/controllers/HeadsetController.h"
#include "engine/sdk/controllers/LaserPointer.h"

namespace Tolvane {

void DaydreamControllerInput::SetVisible(bool visible) {
    // Kept even when both objects are missing, so Visible reports the last request and not what is
    // on screen.
    _visible = visible;
    if (_controllerVisuals) _controllerVisuals->SetActive(visible);
    if (_controllerLaser) _controllerLaser->SetActive(visible);
}

void DaydreamControllerInput::Start() {
    if (!_controllerLaser) return;
    // Without a laser pointer the reticle stays empty, and Update then leaves the reticle position
    // as it was.
    if (auto* laser = _controllerLaser->GetComponentInChildren<engine::sdk::LaserPointer>(true)) _reticle = laser->reticle;
}

void DaydreamControllerInput::Update() {
    using engine::sdk::HeadsetController;
    XRMobileControllerState& state = _controllerState;
    // The SDK keeps no connection flag of its own for this controller: it counts as present.
    state.Connected = true;
    state.PrimaryButtonDown = HeadsetController::ClickButtonDown();
    state.PrimaryButtonUp = HeadsetController::ClickButtonUp();
    state.PrimaryButtonState = HeadsetController::ClickButton();
    state.SecondaryButtonDown = HeadsetController::AppButtonDown();
    state.SecondaryButtonUp = HeadsetController::AppButtonUp();
    state.SecondaryButtonState = HeadsetController::AppButton();
    state.IsTouching = HeadsetController::IsTouching();
    state.TouchDown = HeadsetController::TouchDown();
    state.TouchUp = HeadsetController::TouchUp();
    state.TouchPosition = HeadsetController::TouchPos();
    state.Orientation = HeadsetController::Orientation();
    if (_reticle) _reticlePosition = _reticle->position();
}

}  // namespace Tolvane
