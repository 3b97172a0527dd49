#pragma once

#include <memory>

#include "engine/math/Vector.h"

namespace engine {
struct DeviceState;
class Transform;
class VRPointer;
}  // namespace engine
class PlayerController;

// How the autoplayer's wishes reach a rig through its input devices: where its throws leave
// from, how it turns them toward a direction, and how it presses fire and raises the shield.
// Each call writes this frame's devices; a hand keeps what it holds from frame to frame.
class AutoPlayerHands {
public:
    virtual ~AutoPlayerHands() = default;

    // The node whose position and forward a glove's throw leaves from and along; null while the
    // rig is not the kind these hands hold.
    virtual const engine::Transform* Thrower(const PlayerController& rig) const = 0;
    // Turns the throws (and the shield) toward `direction`, in world space.
    virtual void Aim(engine::DeviceState& state, const PlayerController& rig, const engine::Vector3& direction) = 0;
    // Whether the throws already leave along `direction`: hands that turn the view get there
    // over a few frames.
    virtual bool Aimed(const PlayerController&, const engine::Vector3&) const { return true; }
    // `press` is true in the frame that presses fire; false releases it.
    virtual void Fire(engine::DeviceState& state, bool press) = 0;
    virtual void Shield(engine::DeviceState& state, bool raise) = 0;
    // Seconds from the frame that presses fire to the rig's fire press.
    virtual float FireLag() const { return 0.0f; }

    // Points at the interface button standing at `point` (world space) as these hands press such
    // buttons; true once a press now lands on it.
    virtual bool PointAtButton(engine::DeviceState& state, const PlayerController& rig, const engine::Vector3& point) = 0;
    // Presses (true) or lets go of the button last pointed at.
    virtual void PressButton(engine::DeviceState& state, bool press) = 0;
};

// Whether `pointer` meets the interface at `point`, near enough to press what stands there.
bool PointerOn(const engine::VRPointer* pointer, const engine::Vector3& point);

// The headset's one-handed controller: it points the throws, clicks and holds its app button
// for the shield.
std::unique_ptr<AutoPlayerHands> HeadsetHands();

// The right tracked remote of the other headset family's rig: it turns the hand, throws and
// presses with its index trigger and holds its touchpad for the shield.
std::unique_ptr<AutoPlayerHands> RemoteHands();

// The hands for the headset rig that the scenes are built with (PlayerRigs::Registered): the
// remote's for the other headset family, else the one-handed controller's.
std::unique_ptr<AutoPlayerHands> HeadsetRigHands();
