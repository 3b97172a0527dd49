#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "apps/snowfight/BallisticAim.h"
#include "engine/core/Ref.h"
#include "engine/input/InputSource.h"

class DaydreamPlayerController;
class Enemy;
class Game;
class Snowball;

// A player for headless runs, fed to the world as its input source: each frame it reads the
// scene as the previous frame left it and holds the headset controller as a player would. It
// points the controller at the nearest enemy that may be shot (one that stands still before one
// that runs), leading the throw so that the ball meets it, and clicks when the throw would hit,
// the rig is ready to throw and no ball of its own is already on its way to that enemy; while an
// enemy ball is about to reach the head it holds the app button, turning the shield toward the
// ball. It only reads the scene and game time, so the same world gives the same play. Main
// thread.
class AutoPlayer final : public engine::InputSource {
public:
    explicit AutoPlayer(const ThrowModel& model) : m_aim(model) {}

    // The flight of the hub's rig's throw: the rig's force on a ball of the hub's snowball
    // template, under the world's gravity and fixed step. Asks the template on a dormant copy.
    static ThrowModel ThrowOf(const Game& game);

    void ReadFrame(std::uint64_t frame, engine::DeviceState& state) override;

    // An enemy ball this close to its end, in seconds, raises the shield.
    static constexpr float ShieldLead = 0.45f;
    // A throw whose ball passes further than this from the target's middle is not thrown.
    static constexpr float LargestMiss = 0.2f;

private:
    struct Aim {
        engine::Vector3 direction{0.0f, 0.0f, 1.0f};
        float flightTime = 0.0f;
        bool onTarget = false;
    };
    // A ball of ours on its way to an enemy, due at game time `due`.
    struct Throw {
        engine::Ref<Enemy> target;
        float due = 0.0f;
    };

    // The enemy ball that reaches the head soonest within ShieldLead; null without one.
    static Snowball* IncomingBall(const Game& game, const engine::Vector3& head);
    // The enemies that may be shot and have no ball of ours on their way: those standing still
    // first, the nearest first.
    std::vector<Enemy*> Targets(const Game& game, const engine::Vector3& from) const;
    bool AwaitingBall(const Enemy& enemy) const;
    // Aims at the first target that a throw now would hit and clicks, or, without one, holds
    // the controller toward the first target.
    void Attack(engine::DeviceState& state, const DaydreamPlayerController& rig, const std::vector<Enemy*>& targets);
    Aim AimAt(const Enemy& enemy, const engine::Vector3& origin) const;
    // Seconds until the ball of a throw under way leaves the hand, or that of a new throw.
    float ReleaseDelay() const;
    void Hold(engine::DeviceState& state, const DaydreamPlayerController& rig, const engine::Vector3& direction);
    // Presses the click button when `wanted` and it was up in the last frame; true on a press.
    // A press needs a frame up before it, or the rig sees no new press.
    bool Click(engine::ControllerState& controller, bool wanted);

    BallisticAim m_aim;
    bool m_clickHeld = false;
    std::optional<float> m_pressTime;
    std::vector<Throw> m_throws;
};
