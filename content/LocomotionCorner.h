#pragma once

// A corner of the lobby at the player's left for trying out locomotion: an avatar that the
// keyboard's axes walk about (W and S forward and back, A and D turn, Q and E sideways; its hands
// reach for targets that go with it, its eyes follow the player), three gaze points on the snow
// before it that turn red under the pointer and vanish when clicked, and a mask camera looking
// down on the corner, whose image is the mask of the corner's snow material. Builds in the
// running scene.
class LocomotionCorner {
public:
    static void Build();
};
