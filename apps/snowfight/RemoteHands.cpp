/*
 * Plays the rig's hand by writing one remote's state into the device record. Thrower finds the
 * hand and remembers where it first stood, Aim turns the remote toward a direction, and the button
 * methods all go through Set, which changes one button bit. Aim and Set both finish or begin with
 * Hold, so each write also keeps the remote connected and in place.
 */
#include <cstdint>
#include <optional>

#include "apps/snowfight/AutoPlayerHands.h"
#include "apps/snowfight/ControllerAim.h"
#include "engine/core/Transform.h"
#include "engine/input/DeviceState.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "player/GearPlayerController.h"

namespace {

using engine::ControllerButton;
using engine::ControllerSlot;

constexpr auto kTrigger = static_cast<std::uint32_t>(ControllerButton::Trigger);
constexpr auto kTouchpad = static_cast<std::uint32_t>(ControllerButton::Touchpad);
constexpr ControllerSlot kRemote = ControllerSlot::RightRemote;

// The right tracked remote of the other headset family's rig, held where the rig's hand first
// stood: it aims the hand, throws and presses with its index trigger, raises the shield with its
// touchpad.
class Remote final : public AutoPlayerHands {
public:
    const engine::Transform* Thrower(const PlayerController& rig) const override {
        const auto* remoteRig = dynamic_cast<const GearPlayerController*>(&rig);
        if (!remoteRig || !remoteRig->_handTarget) return nullptr;
        const engine::Transform& hand = remoteRig->_handTarget->transform();
        // Taken once, on the first call that finds a hand, and never updated; the field is mutable
        // because this const query fills it. Until then Hold reports the remote connected but
        // leaves its position alone.
        if (!m_hold) m_hold = hand.localPosition();
        return &hand;
    }

    void Aim(engine::DeviceState& state, const PlayerController& rig, const engine::Vector3& direction) override {
        if (const engine::Transform* hand = Thrower(rig)) PointController(state, *hand, direction, kRemote);
        Hold(state);
    }

    void Fire(engine::DeviceState& state, bool press) override { Set(state, kTrigger, press); }
    void Shield(engine::DeviceState& state, bool raise) override { Set(state, kTouchpad, raise); }

    bool PointAtButton(engine::DeviceState& state, const PlayerController& rig, const engine::Vector3& point) override {
        const engine::Transform* hand = Thrower(rig);
        if (!hand) return false;
        Aim(state, rig, point - hand->position());
        // The unchecked cast relies on the test above: Thrower returns a hand only after its
        // dynamic_cast to this rig type succeeded.
        const engine::GameObject* laser = static_cast<const GearPlayerController&>(rig)._rightLaser.get();
        return PointerOn(laser ? laser->GetComponent<engine::sdk::LaserPointer>() : nullptr, point);
    }
    void PressButton(engine::DeviceState& state, bool press) override { Set(state, kTrigger, press); }

private:
    // A remote reports itself connected and where it is held in every frame the hands write.
    void Hold(engine::DeviceState& state) const {
        engine::ControllerState& remote = state.Controller(kRemote);
        remote.connected = true;
        if (m_hold) remote.localPosition = *m_hold;
    }
    void Set(engine::DeviceState& state, std::uint32_t button, bool held) const {
        Hold(state);
        std::uint32_t& buttons = state.Controller(kRemote).buttons;
        // Only the given bit changes, so lowering the shield leaves a held trigger down.
        buttons = held ? buttons | button : buttons & ~button;
    }

    mutable std::optional<engine::Vector3> m_hold;
};

}  // namespace

std::unique_ptr<AutoPlayerHands> RemoteHands() { return std::make_unique<Remote>(); }
