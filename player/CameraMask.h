#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Material;
class RenderTexture;
}  // namespace engine

// Renders its camera into a 1024 x 1024 texture that `displaceMaterial` reads as "_Mask". Two
// seconds (game time) after start the camera stops clearing its target, so what it sees from then
// on accumulates in the mask. Each frame it publishes the camera's orthographic size as the
// global shader float "_CamOrthoSize". The material is set by the scene. Main thread only.
class CameraMask : public engine::Component {
public:
    // Its camera, on the same object, taken at start; without one the mask does nothing.
    engine::Ref<engine::Camera> cam;
    std::shared_ptr<engine::RenderTexture> rt;
    std::shared_ptr<engine::Material> displaceMaterial;

    CameraMask();

    // The camera keeps what it drew: called by name 2 s after start.
    void DontClear();

    void Start() override;
    void Update() override;
};
