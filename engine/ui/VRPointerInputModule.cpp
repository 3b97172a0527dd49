/*
 * Drives one pointer from whichever VRPointer the world's UISystem holds. Each Process call first
 * handles a change of pointer, then passes the ray and trigger to ProcessPointer, and last reports
 * the hit back so the reticle can follow.
 */
#include "engine/ui/VRPointerInputModule.h"

#include "engine/core/World.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VRPointer.h"

namespace engine {

VRPointer* VRPointerInputModule::pointer() { return World::Current().GetSystem<UISystem>().vrPointer(); }

void VRPointerInputModule::SetPointer(VRPointer* pointer) { World::Current().GetSystem<UISystem>().SetVRPointer(pointer); }

void VRPointerInputModule::DeactivateModule() {
    BaseInputModule::DeactivateModule();
    if (m_lastPointer) m_lastPointer->OnPointerHover(std::nullopt);
    m_lastPointer.reset();
}

void VRPointerInputModule::Process() {
    VRPointer* live = pointer();
    // A disabled pointer counts as none, so it goes through the same clean-up as a replaced one.
    if (live && !live->isActiveAndEnabled()) live = nullptr;
    if (m_lastPointer.get() != live) {
        if (m_lastPointer) m_lastPointer->OnPointerHover(std::nullopt);
        // Both pointers would share one id, so the old one's state is removed before the new one
        // uses it.
        RemovePointer(kPointerId);
        m_lastPointer = live;
    }
    if (!live) return;
    PointerEventData& data = PointerData(kPointerId, PointerKind::World);
    data.ray = live->GetRay();
    data.maxDistance = live->maxPointerDistance;
    ProcessPointer(data, live->TriggerDown(), live->TriggerUp());
    // Read after ProcessPointer, so that the reticle gets this frame's raycast, not the last one.
    const RaycastResult& hit = data.pointerCurrentRaycast;
    live->OnPointerHover(hit.isValid() ? std::optional<Vector3>(hit.worldPosition) : std::nullopt);
}

}  // namespace engine
