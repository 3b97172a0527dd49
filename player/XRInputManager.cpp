/*
 * Passes pointer changes on to PointerChoice; only controllerMain is switched here, and a missing
 * one does not stop the laser's switch.
 */
#include "player/XRInputManager.h"

#include "player/PointerChoice.h"

namespace Tolvane {

void XRInputManager::SetGazeInputActive(bool active) { PointerChoice::SetGaze(reticlePointer.get(), active); }

void XRInputManager::SetControllerObjectsActive(engine::GameObject* laser, bool active) {
    if (controllerMain) controllerMain->SetActive(active);
    PointerChoice::SetLaser(laser, active);
}

}  // namespace Tolvane
