/*
 * Gets from the lobby into a level scene by scripted controller input. Into installs the walk as
 * the world's input source and steps frames until the hub exists or time runs out, while ReadFrame
 * moves through the stages from aiming to clicking. The selector and button are looked up again on
 * each read, so no pointer to a lobby object is kept between frames.
 */
#include "apps/snowfight/LobbyWalk.h"

#include <memory>
#include <string>

#include "apps/snowfight/ControllerAim.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DeviceState.h"
#include "engine/input/Input.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "game/Game.h"
#include "ui/Boot.h"
#include "ui/BootSelector.h"
#include "ui/MainMenuView.h"

namespace {

using engine::ControllerButton;
using engine::ControllerSlot;

constexpr auto kClick = static_cast<std::uint32_t>(ControllerButton::Click);

// How the reports name each place and its selector.
std::string PlaceName(LobbyWalk::Place place) { return place == LobbyWalk::Place::Town ? "the town" : "the woodlands"; }
std::string SelectorName(LobbyWalk::Place place) {
    return place == LobbyWalk::Place::Town ? "the town's selector" : "the woodlands' selector";
}

// Looks at direct children only, by exact name; null when none matches.
engine::GameObject* PlayButton(const BootSelector& selector) {
    for (engine::Transform* child : selector.transform().children()) {
        if (child->gameObject().name() == "PlayButton") return &child->gameObject();
    }
    return nullptr;
}

}  // namespace

bool LobbyWalk::Into(engine::World& world, Place place, const Report& report, const AfterFrame& afterFrame) {
    world.Step(FrameTime);
    if (!Selector(place)) {
        report("lobby: no level selector for " + PlaceName(place));
        return false;
    }
    // The constructor is private and so out of make_shared's reach, hence the plain new.
    auto walk = std::shared_ptr<LobbyWalk>(new LobbyWalk(place, report));
    engine::Input::SetSource(walk);
    // The frame stepped above counts too, so the first afterFrame call hears 2/60 s.
    double walked = FrameTime;
    while (!Game::instance && walked < TimeCap) {
        world.Step(FrameTime);
        walked += FrameTime;
        if (afterFrame) afterFrame(walked);
    }
    if (!Game::instance) report("lobby: " + PlaceName(place) + " did not load");
    return static_cast<bool>(Game::instance);
}

void LobbyWalk::ReadFrame(std::uint64_t, engine::DeviceState& state) {
    engine::ControllerState& controller = state.Controller(ControllerSlot::Headset);
    controller.connected = true;
    // Cleared on each read so that the click is down in the Press stage alone.
    controller.buttons &= ~kClick;
    const BootSelector* selector = Selector(m_place);
    const engine::GameObject* button = selector ? PlayButton(*selector) : nullptr;
    // Without a selector or button the stage is kept and the controller merely stays connected.
    if (!button) return;
    switch (m_stage) {
        case Stage::ToSelector:
            PointAt(state, selector->gameObject());
            // The stage moves on only when the selector's timer has reached 1; until then the aim
            // is renewed each frame.
            if (selector->timer() < 1.0f) return;
            m_report("lobby: " + SelectorName(m_place) + " faces the player");
            m_stage = Stage::ToButton;
            return;
        // Aims for one frame without clicking, so the controller is already on the button when the
        // click goes down.
        case Stage::ToButton:
            PointAt(state, *button);
            m_stage = Stage::Press;
            return;
        case Stage::Press:
            PointAt(state, *button);
            controller.buttons |= kClick;
            m_stage = Stage::Release;
            return;
        // The click bit was cleared above and is not set again, which ends the press.
        case Stage::Release:
            PointAt(state, *button);
            m_report("lobby: play pressed on " + SelectorName(m_place));
            m_stage = Stage::Loading;
            return;
        case Stage::Loading: PointAt(state, *button); return;
    }
}

BootSelector* LobbyWalk::Selector(Place place) {
    const MainMenuView* view = engine::FindObjectOfType<MainMenuView>();
    if (!view) return nullptr;
    return (place == Place::Town ? view->_homeTownSelector : view->_woodlandsSelector).get();
}

// Aims along the line from the controller node to the target's position. If the boot object, rig
// or node is absent, the state is left as it was.
void LobbyWalk::PointAt(engine::DeviceState& state, const engine::GameObject& target) {
    const Boot* boot = engine::FindObjectOfType<Boot>();
    const engine::GameObject* rig = boot ? boot->Rig() : nullptr;
    const auto* node = rig ? rig->GetComponentInChildren<engine::sdk::TrackedControllerNode>() : nullptr;
    if (node) PointController(state, node->transform(), target.transform().position() - node->transform().position());
}
