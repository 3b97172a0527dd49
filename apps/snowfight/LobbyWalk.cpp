#include "apps/snowfight/LobbyWalk.h"

#include <memory>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/DeviceState.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "game/Game.h"
#include "ui/Boot.h"
#include "ui/BootSelector.h"
#include "ui/MainMenuView.h"

namespace {

using engine::ControllerButton;
using engine::ControllerSlot;

constexpr auto kClick = static_cast<std::uint32_t>(ControllerButton::Click);

BootSelector* TownSelector() {
    const MainMenuView* view = engine::FindObjectOfType<MainMenuView>();
    return view ? view->_homeTownSelector.get() : nullptr;
}

engine::GameObject* PlayButton(const BootSelector& selector) {
    for (engine::Transform* child : selector.transform().children()) {
        if (child->gameObject().name() == "PlayButton") return &child->gameObject();
    }
    return nullptr;
}

}  // namespace

bool LobbyWalk::IntoTheTown(engine::World& world, const Report& report, const AfterFrame& afterFrame) {
    world.Step(FrameTime);
    if (!TownSelector()) {
        report("lobby: no level selector for the town");
        return false;
    }
    auto walk = std::shared_ptr<LobbyWalk>(new LobbyWalk(report));
    engine::Input::SetSource(walk);
    double walked = FrameTime;
    while (!Game::instance && walked < TimeCap) {
        world.Step(FrameTime);
        walked += FrameTime;
        if (afterFrame) afterFrame(walked);
    }
    if (!Game::instance) report("lobby: the town did not load");
    return static_cast<bool>(Game::instance);
}

void LobbyWalk::ReadFrame(std::uint64_t, engine::DeviceState& state) {
    engine::ControllerState& controller = state.Controller(ControllerSlot::Headset);
    controller.connected = true;
    controller.buttons &= ~kClick;
    const BootSelector* selector = TownSelector();
    const engine::GameObject* button = selector ? PlayButton(*selector) : nullptr;
    if (!button) return;
    switch (m_stage) {
        case Stage::ToSelector:
            PointAt(state, selector->gameObject());
            if (selector->timer() < 1.0f) return;
            m_report("lobby: the town's selector faces the player");
            m_stage = Stage::ToButton;
            return;
        case Stage::ToButton:
            PointAt(state, *button);
            m_stage = Stage::Press;
            return;
        case Stage::Press:
            PointAt(state, *button);
            controller.buttons |= kClick;
            m_stage = Stage::Release;
            return;
        case Stage::Release:
            PointAt(state, *button);
            m_report("lobby: play pressed on the town's selector");
            m_stage = Stage::Loading;
            return;
        case Stage::Loading: PointAt(state, *button); return;
    }
}

void LobbyWalk::PointAt(engine::DeviceState& state, const engine::GameObject& target) {
    const Boot* boot = engine::FindObjectOfType<Boot>();
    const engine::GameObject* rig = boot ? boot->Rig() : nullptr;
    const auto* node = rig ? rig->GetComponentInChildren<engine::sdk::TrackedControllerNode>() : nullptr;
    if (!node) return;
    const engine::Vector3 toward = target.transform().position() - node->transform().position();
    if (glm::length(toward) <= 0.0f) return;
    const engine::Transform* root = node->transform().parent();
    const engine::Quaternion rootRotation = root ? root->rotation() : engine::Quat::Identity;
    state.Controller(ControllerSlot::Headset).orientation =
        engine::Quat::Inverse(rootRotation) * engine::Quat::LookRotation(glm::normalize(toward));
}
