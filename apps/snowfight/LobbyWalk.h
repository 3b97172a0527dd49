#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/InputSource.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

// A player's way out of the lobby into the town, fed to the world as its input source: the
// headset controller points at the town's level selector until it has turned to face the player,
// then at its play button, and clicks; the lobby fades out and loads the town. It reads only the
// lobby as the previous frame left it. Main thread.
class LobbyWalk final : public engine::InputSource {
public:
    using Report = std::function<void(const std::string& line)>;
    using AfterFrame = std::function<void(double gameSeconds)>;

    static constexpr float FrameTime = 1.0f / 60.0f;
    // The town must be up within this much game time of the first frame.
    static constexpr float TimeCap = 30.0f;

    // Steps the world, whose lobby is loaded, until the town's hub has woken; false when the lobby
    // has no town selector or the town is not up within TimeCap. `report` hears each step of the
    // way; `afterFrame` the game seconds walked after each frame.
    static bool IntoTheTown(engine::World& world, const Report& report, const AfterFrame& afterFrame = {});

    void ReadFrame(std::uint64_t frame, engine::DeviceState& state) override;

private:
    enum class Stage { ToSelector, ToButton, Press, Release, Loading };

    explicit LobbyWalk(Report report) : m_report(std::move(report)) {}
    // Points the controller at `target` from the rig's controller node.
    static void PointAt(engine::DeviceState& state, const engine::GameObject& target);

    Report m_report;
    Stage m_stage = Stage::ToSelector;
};
