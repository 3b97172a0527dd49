#pragma once

namespace engine {
class GameObject;
}

namespace Tolvane {

// Hands the interface's VR pointer module its pointer: the head-gaze reticle or a controller
// laser. Each call sets the pointer object's active state (unless `show` is false, for callers
// whose visuals are hidden) and, when it goes live, makes its pointer the module's. A null
// object does nothing. Main thread only.
class PointerChoice {
public:
    // The reticle pointer on `reticle` itself.
    static void SetGaze(engine::GameObject* reticle, bool active, bool show = true);
    // The first laser pointer among `laser`'s children, inactive ones included.
    static void SetLaser(engine::GameObject* laser, bool active, bool show = true);
};

}  // namespace Tolvane
