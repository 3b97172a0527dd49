/*
 * Shows or hides a pointer object and, when it goes live, registers its pointer with the VR input
 * module; going inactive leaves the module's pointer as it was.
 */
#include "player/PointerChoice.h"

#include "engine/core/GameObject.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/ui/VRPointerInputModule.h"

namespace Tolvane {

void PointerChoice::SetGaze(engine::GameObject* reticle, bool active, bool show) {
    if (!reticle) return;
    if (show) reticle->SetActive(active);
    if (!active) return;
    if (auto* pointer = reticle->GetComponent<engine::sdk::ReticlePointer>()) engine::VRPointerInputModule::SetPointer(pointer);
}

void PointerChoice::SetLaser(engine::GameObject* laser, bool active, bool show) {
    if (!laser) return;
    if (show) laser->SetActive(active);
    if (!active) return;
    // Inactive children are searched too, because with `show` false the laser's object may still
    // be hidden.
    if (auto* pointer = laser->GetComponentInChildren<engine::sdk::LaserPointer>(true)) {
        engine::VRPointerInputModule::SetPointer(pointer);
    }
}

}  // namespace Tolvane
