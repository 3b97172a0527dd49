#pragma once

#include <cstdint>
#include <optional>

#include "engine/input/InputSource.h"
#include "engine/math/Vector.h"

namespace engine {
class Transform;
namespace sdk {
class LaserPointer;
}  // namespace sdk
}  // namespace engine
class Game;
class PlayerController;

// What a headless player holds: the headset controller of the one-handed rig, or the right remote
// of the other family's rig. `node` is the hand that the controller's pose moves, `fire` throws
// and presses the laser, `shield` raises the shield. Pointers into the rig in play: valid for
// the frame they were read in.
struct HeldController {
    const PlayerController* rig = nullptr;
    const engine::Transform* node = nullptr;
    const engine::sdk::LaserPointer* laser = nullptr;
    engine::ControllerSlot slot = engine::ControllerSlot::Headset;
    std::uint32_t fire = 0;
    std::uint32_t shield = 0;
};

// The controller of the game's rig, or none while the rig has no hand (the phone's, or no game).
std::optional<HeldController> HeldControllerOf(const Game* game);

// Turns the held controller so that it points along `direction` (world space); a zero direction
// leaves it as it is.
void PointController(engine::DeviceState& state, const HeldController& hand, const engine::Vector3& direction);
