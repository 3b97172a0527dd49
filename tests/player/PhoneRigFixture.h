#pragma once

#include "engine/platform/PlayerPrefs.h"
#include "player/CardboardPlayerController.h"
#include "player/HandController.h"
#include "tests/player/RigFixture.h"

namespace rigtest {

// Screen pixels on the right and the left half of the default 1920-pixel-wide screen.
inline constexpr float RightHalf = 1500.0f;
inline constexpr float LeftHalf = 400.0f;

// A level scene of the phone build with the real phone rig, started in a play mode and in a
// running level; touches and keys come from the script.
class PhoneRigTest : public RigTest {
protected:
    PhoneRigTest() { PlayerRigs::Register(PlayerRigs::Kind::Phone); }

    // Loads the scene with `mode` stored, as the phone build starts it, and runs its first frame
    // in the menu.
    void Open(GamePlayMode mode) {
        engine::PlayerPrefs::SetInt("playmode", static_cast<int>(mode));
        Load({.cardboard = true});
        game->m_snowball = engine::Resources::Load("Snowballs/PlayerSnowball");
        Frames(1);
    }
    // Opens the scene and starts a level as the level map's button does.
    void Start(GamePlayMode mode) {
        Open(mode);
        game->InitLevel();
    }

    CardboardPlayerController& Phone() const { return *static_cast<CardboardPlayerController*>(game->Player()); }
    HandController& Right() const { return *Phone().Right; }
};


}  // namespace rigtest
