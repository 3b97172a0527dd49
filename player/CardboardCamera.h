#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

// A scene component for the cardboard viewer: at start it loads the "cardboard" device and takes
// the hub's main camera, then each frame gives that camera the tracked centre eye's pose, as the
// magic window does. Nothing in the game refers to it; it acts only where a scene places it.
class CardboardCamera : public engine::Component {
public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Vector3 m_place{0.0f};
};
