#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/input/InputSource.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine
class BootSelector;

// A player's way out of the lobby into a level scene, fed to the world as its input source: the
// headset controller points at the scene's level selector until it has turned to face the
// player, then at its play button, and clicks; the lobby fades out and loads the scene. It reads
// only the lobby as the previous frame left it. Main thread.
class LobbyWalk final : public engine::InputSource {
public:
    using Report = std::function<void(const std::string& line)>;
    using AfterFrame = std::function<void(double gameSeconds)>;
    // The lobby's two selectors: the town's levels and survival in the woodlands.
    enum class Place { Town, Woodlands };

    static constexpr float FrameTime = 1.0f / 60.0f;
    // The scene must be up within this much game time of the first frame.
    static constexpr float TimeCap = 30.0f;

    // Steps the world, whose lobby is loaded, until the hub of the place's scene has woken; false
    // when the lobby has no selector for it or the scene is not up within TimeCap. `report` hears
    // each step of the way; `afterFrame` the game seconds walked after each frame.
    static bool Into(engine::World& world, Place place, const Report& report, const AfterFrame& afterFrame = {});
    static bool IntoTheTown(engine::World& world, const Report& report, const AfterFrame& afterFrame = {}) {
        return Into(world, Place::Town, report, afterFrame);
    }

    void ReadFrame(std::uint64_t frame, engine::DeviceState& state) override;

private:
    enum class Stage { ToSelector, ToButton, Press, Release, Loading };

    LobbyWalk(Place place, Report report) : m_place(place), m_report(std::move(report)) {}
    static BootSelector* Selector(Place place);
    // Points the controller at `target` from the rig's controller node.
    static void PointAt(engine::DeviceState& state, const engine::GameObject& target);

    Place m_place;
    Report m_report;
    Stage m_stage = Stage::ToSelector;
};
