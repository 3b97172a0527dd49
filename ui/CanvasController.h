#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/Event.h"

namespace engine {
class GraphicRaycaster;
class VRGraphicRaycaster;
}  // namespace engine

// Chooses how the pointer reaches its canvas: the headset's VR pointer in play mode Vr, the touch
// screen or mouse in every other mode (and without a hub). Exactly one of the two raycasters is
// enabled once it has started, and it follows every play-mode change of the hub. It needs
// Game::instance when it wakes, so it belongs on the canvases of the level scenes. Both
// raycasters sit on the canvas's own object and are set by the scene builder. Main thread only.
class CanvasController : public engine::Component {
public:
    engine::Ref<engine::VRGraphicRaycaster> _gvrRaycaster;
    engine::Ref<engine::GraphicRaycaster> _raycaster;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Game_PlayModeChanged(const void* sender, const engine::EmptyEventArgs& e);
    void SetCanvasMode();
};
