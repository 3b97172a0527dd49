#pragma once

#include "engine/core/Ref.h"
#include "player/PlayerController.h"

// The rig of the Daydream headset with its one-handed controller. Its controller input, weapons,
// shield, glove and fade come with the rigs; for now it gives its camera.
class DaydreamPlayerController : public PlayerController {
public:
    engine::Ref<engine::Camera> _playerCamera;

    engine::Camera* PlayerCamera() const override { return _playerCamera.get(); }
};
