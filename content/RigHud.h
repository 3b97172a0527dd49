#pragma once

namespace engine {
class GameObject;
}
class PlayerController;

// The rig's head-locked display, built under its camera: the overlay group with the three
// hit-side images (0 centre, 1 right, 2 left), the heart with the lives counter, the two edge
// frames that give way to the vignette (children 4 and 5) and the vignette (child 6); and the
// message line. Both start hidden.
class RigHud {
public:
    static void Build(PlayerController& rig, engine::GameObject& camera);
};
