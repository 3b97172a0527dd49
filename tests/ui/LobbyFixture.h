#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "content/LobbyScene.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/time/Time.h"

namespace lobbytest {

// A power of two, so that 32 frames make exactly one second and timers land on whole values.
inline constexpr float kFrame = 1.0f / 32.0f;

// The real lobby after its first frame, with the keyboard and the headset controller driven by
// a script. The level scenes are empty, so that a play button has somewhere to go.
class LobbyWorld : public ::testing::Test {
protected:
    LobbyWorld() {
        engine::Input::SetSource(script);
        LobbyScene::Register();
        world.RegisterScene(0, "Lobby", LobbyScene::Build);
        world.RegisterScene(1, "Town", [] {});
        world.RegisterScene(2, "Survival", [] {});
        world.LoadSceneNow(0);
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    static std::uint64_t Next() { return engine::Time::frameCount() + 1; }

    // Holds the controller so that its laser points at `target` from the next frame on.
    void PointAt(const engine::Vector3& target) {
        const engine::Vector3 from =
            engine::FindObjectOfType<engine::sdk::TrackedControllerNode>()->transform().position();
        script->ControllerPose(Next(), engine::ControllerSlot::Headset,
                               engine::Quat::LookRotation(glm::normalize(target - from)));
    }
    void PointAway() { PointAt(engine::Vector3(0.0f, 10.0f, -5.0f)); }
    void Click() {
        script->ControllerButtonDown(Next(), engine::ControllerSlot::Headset, engine::ControllerButton::Click);
        script->ControllerButtonUp(Next() + 1, engine::ControllerSlot::Headset, engine::ControllerButton::Click);
    }

    std::shared_ptr<engine::ScriptedInputSource> script = std::make_shared<engine::ScriptedInputSource>();
    engine::World world;
};

}  // namespace lobbytest
