/*
 * Translates the headset SDK's controller handedness into the game's own enum, with an error
 * becoming an empty result.
 */
#include "player/PlayerHandedness.h"

#include "engine/sdk/controllers/HeadsetController.h"

std::optional<PlayerHandedness> PlatformHandedness() {
    switch (engine::sdk::HeadsetController::handedness()) {
        case engine::ControllerHandedness::Left: return PlayerHandedness::Left;
        case engine::ControllerHandedness::Right: return PlayerHandedness::Right;
        case engine::ControllerHandedness::Error: return std::nullopt;
    }
    // Covers a value outside the three enumerators.
    return std::nullopt;
}
