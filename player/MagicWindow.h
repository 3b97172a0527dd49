#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

// On the phone held up as a window into the scene: each frame while enabled the camera takes the
// tracked centre eye's pose, relative to the camera's place in the rig (the rig stands on the
// ground, the camera at eye height). The camera is set by the rig template. Main thread only.
class MagicWindow : public engine::Component {
public:
    engine::Ref<engine::Camera> _camera;

    // Puts `camera` where the centre eye is, seen from `place`, its local position without head
    // movement; shared with the cardboard camera.
    static void CopyCentreEye(engine::Transform& camera, const engine::Vector3& place);

    // Takes the camera's place in the rig when it first runs.
    void Start() override;
    void Update() override;

private:
    engine::Vector3 m_place{0.0f};
};
