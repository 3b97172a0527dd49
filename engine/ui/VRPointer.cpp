/*
 * Casts a ray from the object's Transform and places the reticle from the last reported hit.
 */
#include "engine/ui/VRPointer.h"

#include "engine/core/Transform.h"

namespace engine {

PointerRay VRPointer::GetRay() const {
    return PointerRay{transform().position(), glm::normalize(transform().forward())};
}

void VRPointer::OnPointerHover(const std::optional<Vector3>& hit) {
    // Stored before the reticle moves, because reticlePosition reads it.
    m_hit = hit;
    if (reticle) reticle->SetPosition(reticlePosition());
}

Vector3 VRPointer::reticlePosition() const {
    return m_hit ? *m_hit : GetRay().GetPoint(defaultReticleDistance);
}

}  // namespace engine
