#pragma once

#include <cstdint>
#include <memory>

#include "actors/Snowball.h"
#include "content/PlayerRigs.h"
#include "content/SnowballTemplates.h"
#include "engine/core/Objects.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/time/Time.h"
#include "player/DaydreamPlayerController.h"
#include "tests/game/HubFixture.h"

namespace rigtest {

// A level scene as the hub tests build it, with the real headset rig and ball templates, and the
// controller driven by a script.
class RigTest : public hubtest::HubTest {
protected:
    RigTest() {
        engine::Input::SetSource(script);
        SnowballTemplates::Register();
        PlayerRigs::Register();
    }

    // Loads the scene, runs its first frame and starts a level run in game input.
    void Play(hubtest::SceneSetup setup = {}) {
        Load(setup);
        game->m_snowball = engine::Resources::Load("Snowballs/PlayerSnowball");
        Frames(1);
        game->gameState = GameState::Game;
        Rig().InputFromPlayer(false);
    }

    DaydreamPlayerController& Rig() const { return *static_cast<DaydreamPlayerController*>(game->Player()); }

    // The frame number that the next Step runs.
    static std::uint64_t NextFrame() { return engine::Time::frameCount() + 1; }
    // Presses and releases the click button in the next frame.
    void Click() {
        script->ControllerButtonDown(NextFrame(), engine::ControllerSlot::Headset, engine::ControllerButton::Click);
        script->ControllerButtonUp(NextFrame() + 1, engine::ControllerSlot::Headset, engine::ControllerButton::Click);
    }
    void AppButton(bool down) {
        if (down) {
            script->ControllerButtonDown(NextFrame(), engine::ControllerSlot::Headset, engine::ControllerButton::App);
        } else {
            script->ControllerButtonUp(NextFrame(), engine::ControllerSlot::Headset, engine::ControllerButton::App);
        }
    }
    // Frames lasting `seconds` in all, at 0.02 s.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / 0.02f + 0.5f)); }

    int Balls() const { return static_cast<int>(engine::FindObjectsOfType<Snowball>().size()); }
    int Shots() const { return game->CurrentRun()->shotsfired; }

    std::shared_ptr<engine::ScriptedInputSource> script = std::make_shared<engine::ScriptedInputSource>();
};

}  // namespace rigtest
