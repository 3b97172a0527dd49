#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerRay.h"

namespace engine {

class Transform;

// A pointer of the VR pointer module: a ray from its object along its forward direction, and a
// trigger. The headset SDKs give the gaze reticle and the controller laser. The reticle sits
// where the ray meets the interface, or at the default distance when it meets nothing.
class VRPointer : public Component {
public:
    virtual PointerRay GetRay() const;
    virtual bool TriggerDown() const = 0;
    virtual bool TriggerUp() const = 0;

    // Written by the module each frame the pointer is live; clears when it meets nothing.
    void OnPointerHover(const std::optional<Vector3>& hit);
    bool isHitting() const { return m_hit.has_value(); }
    Vector3 reticlePosition() const;

    float maxPointerDistance = 20.0f;
    float defaultReticleDistance = 10.0f;
    // A visual moved to the reticle position each frame the pointer is live; may be none.
    Ref<Transform> reticle;

private:
    std::optional<Vector3> m_hit;
};

}  // namespace engine
