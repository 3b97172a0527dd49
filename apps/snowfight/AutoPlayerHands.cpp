/*
 * Holds the headset's one-handed controller for the autoplayer: aiming steers the controller node
 * of the rig, and pressing sets or clears button bits in the frame's device state. Thrower decides
 * whether the rig fits these hands; when it gives null, aiming does nothing and no button counts
 * as pointed at. The last function picks between these hands and the remote's by the registered
 * rig kind.
 */
#include "apps/snowfight/AutoPlayerHands.h"

#include <cstdint>

#include "apps/snowfight/ControllerAim.h"
#include "content/PlayerRigs.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceState.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "player/DaydreamPlayerController.h"

namespace {

using engine::ControllerButton;
using engine::ControllerSlot;

constexpr auto kClick = static_cast<std::uint32_t>(ControllerButton::Click);
constexpr auto kApp = static_cast<std::uint32_t>(ControllerButton::App);
// How close to the button's middle the pointer must meet the interface before a press.
constexpr float kOnButton = 0.1f;

// Fire and PressButton write the same click bit, so when both are called in one frame the later
// call decides.
class Headset final : public AutoPlayerHands {
public:
    const engine::Transform* Thrower(const PlayerController& rig) const override {
        const DaydreamPlayerController* headsetRig = HeadsetRig(rig);
        return headsetRig && headsetRig->_controller ? &headsetRig->_controller->transform() : nullptr;
    }

    void Aim(engine::DeviceState& state, const PlayerController& rig, const engine::Vector3& direction) override {
        if (const engine::Transform* controller = Thrower(rig)) PointController(state, *controller, direction);
    }

    void Fire(engine::DeviceState& state, bool press) override { Set(state, kClick, press); }
    void Shield(engine::DeviceState& state, bool raise) override { Set(state, kApp, raise); }

    bool PointAtButton(engine::DeviceState& state, const PlayerController& rig, const engine::Vector3& point) override {
        const engine::Transform* controller = Thrower(rig);
        if (!controller) return false;
        Aim(state, rig, point - controller->position());
        // The static cast holds because Thrower gives a node only after the dynamic cast of this
        // same rig has succeeded.
        return PointerOn(static_cast<const DaydreamPlayerController&>(rig)._laserVisual.get(), point);
    }
    void PressButton(engine::DeviceState& state, bool press) override { Set(state, kClick, press); }

private:
    // The rig as the headset's, or null; asked once for each rig (the hands are asked every frame).
    const DaydreamPlayerController* HeadsetRig(const PlayerController& rig) const {
        // A failed cast is remembered as well: a rig of another kind leaves null here and is not
        // cast again.
        if (m_rig != &rig) {
            m_rig = &rig;
            m_headsetRig = dynamic_cast<const DaydreamPlayerController*>(&rig);
        }
        return m_headsetRig;
    }

    static void Set(engine::DeviceState& state, std::uint32_t button, bool held) {
        std::uint32_t& buttons = state.Controller(ControllerSlot::Headset).buttons;
        // Touches just the one bit, so the shield can stay up while fire is pressed and released.
        buttons = held ? buttons | button : buttons & ~button;
    }

    mutable engine::Ref<const PlayerController> m_rig;
    mutable const DaydreamPlayerController* m_headsetRig = nullptr;
};

}  // namespace

bool PointerOn(const engine::VRPointer* pointer, const engine::Vector3& point) {
    // A reticle 0.06 from the point passes; one 0.2 away does not, nor does a pointer that hits
    // nothing.
    return pointer && pointer->isHitting() && glm::length(pointer->reticlePosition() - point) < kOnButton;
}

std::unique_ptr<AutoPlayerHands> HeadsetHands() { return std::make_unique<Headset>(); }

std::unique_ptr<AutoPlayerHands> HeadsetRigHands() {
    return PlayerRigs::Registered() == PlayerRigs::Kind::OtherHeadset ? RemoteHands() : HeadsetHands();
}
