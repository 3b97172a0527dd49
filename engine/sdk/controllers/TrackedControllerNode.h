#pragma once

#include "engine/core/Component.h"

namespace engine::sdk {

// The scene node of the one-handed controller: each frame, before the event system and the
// game's Update, its local rotation becomes the controller's orientation. Its scale is left
// alone, so a rig may mirror it.
class TrackedControllerNode final : public Component {
public:
    void Update() override;
    int ExecutionOrder() const override { return -20000; }
};

}  // namespace engine::sdk
