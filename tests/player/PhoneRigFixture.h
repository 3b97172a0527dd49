#pragma once

#include "engine/math/Quaternions.h"
#include "engine/platform/PlayerPrefs.h"
#include "player/CardboardPlayerController.h"
#include "player/HandController.h"
#include "player/TouchCamera.h"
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
    // Drags a finger on the left half so that the view turns to throw at the middle of `enemy`:
    // out of the dead zone first, then to where the whole drag turns the view by the difference.
    void AimAt(const Enemy& enemy) {
        const engine::Vector3 eye = Phone().Camera->transform().position();
        const engine::Vector3 target = enemy.transform().position() + engine::Vector3(0.0f, 1.0f, 0.0f);
        const float distance = glm::length(engine::Vector2(target.x - eye.x, target.z - eye.z));
        // The ball drops about 1.4 m over 10 m at the phone rig's throw force: aim that much higher.
        const engine::Vector2 wanted = ViewAngles(target + engine::Vector3(0.0f, 0.14f * distance, 0.0f) - eye);
        const TouchCamera& look = *Phone().Camera->gameObject().GetComponent<TouchCamera>();
        const engine::Vector2 drag((wanted.x - look.yaw()) / look._speedX, (look.pitch() - wanted.y) / look._speedY);
        const engine::Vector2 start(LeftHalf, 500.0f);
        const std::uint64_t frame = NextFrame();
        script->TouchBegin(frame, 1, start);
        script->TouchMove(frame + 1, 1, start + engine::Vector2(0.0f, 2.0f * TouchCamera::DragThreshold));
        script->TouchMove(frame + 2, 1, start + drag);
        script->TouchEnd(frame + 3, 1);
        Seconds(0.6f);  // the view eases to the target
    }

    // The yaw and pitch, in degrees, of a view along `direction`; positive pitch looks down.
    static engine::Vector2 ViewAngles(const engine::Vector3& direction) {
        const engine::Vector3 euler = engine::Quat::EulerAngles(engine::Quat::LookRotation(glm::normalize(direction)));
        const auto signedAngle = [](float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; };
        return engine::Vector2(signedAngle(euler.y), signedAngle(euler.x));
    }
};


}  // namespace rigtest
