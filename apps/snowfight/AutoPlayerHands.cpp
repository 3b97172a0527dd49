#include "apps/snowfight/AutoPlayerHands.h"

#include <cstdint>

#include "engine/core/Transform.h"
#include "engine/input/DeviceState.h"
#include "engine/math/Quaternions.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "player/DaydreamPlayerController.h"

namespace {

using engine::ControllerButton;
using engine::ControllerSlot;

constexpr auto kClick = static_cast<std::uint32_t>(ControllerButton::Click);
constexpr auto kApp = static_cast<std::uint32_t>(ControllerButton::App);

class Headset final : public AutoPlayerHands {
public:
    const engine::Transform* Thrower(const PlayerController& rig) const override {
        const auto* headsetRig = dynamic_cast<const DaydreamPlayerController*>(&rig);
        return headsetRig && headsetRig->_controller ? &headsetRig->_controller->transform() : nullptr;
    }

    void Aim(engine::DeviceState& state, const PlayerController& rig, const engine::Vector3& direction) override {
        const engine::Transform* controller = Thrower(rig);
        if (!controller || glm::length(direction) <= 0.0f) return;
        const engine::Transform* root = controller->parent();
        const engine::Quaternion rootRotation = root ? root->rotation() : engine::Quat::Identity;
        state.Controller(ControllerSlot::Headset).orientation =
            engine::Quat::Inverse(rootRotation) * engine::Quat::LookRotation(glm::normalize(direction));
    }

    void Fire(engine::DeviceState& state, bool press) override { Set(state, kClick, press); }
    void Shield(engine::DeviceState& state, bool raise) override { Set(state, kApp, raise); }

private:
    static void Set(engine::DeviceState& state, std::uint32_t button, bool held) {
        std::uint32_t& buttons = state.Controller(ControllerSlot::Headset).buttons;
        buttons = held ? buttons | button : buttons & ~button;
    }
};

}  // namespace

std::unique_ptr<AutoPlayerHands> HeadsetHands() { return std::make_unique<Headset>(); }
