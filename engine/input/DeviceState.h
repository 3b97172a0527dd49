#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

namespace engine {

// The motion controllers a headset can have: the one-handed controller of a phone headset and
// the two tracked remotes of the other headset family.
enum class ControllerSlot { Headset, LeftRemote, RightRemote, Count };

// Buttons of a motion controller, one bit each in ControllerState::buttons.
enum class ControllerButton : std::uint32_t {
    Click = 1u << 0,     // the touchpad click of the one-handed controller
    App = 1u << 1,
    Home = 1u << 2,
    Trigger = 1u << 3,   // a remote's index trigger
    Touchpad = 1u << 4,  // a remote's touchpad click
    Back = 1u << 5,
};

// The hand the user chose in the headset's system settings.
enum class ControllerHandedness { Right, Left, Error };

struct ControllerState {
    bool connected = false;
    std::uint32_t buttons = 0;
    bool touching = false;
    // Centred on the pad: -1..1 on each axis, y up.
    Vector2 touchPosition{0.0f};
    // Pose relative to the tracking origin.
    Quaternion orientation{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 localPosition{0.0f};

    bool Held(ControllerButton button) const { return (buttons & static_cast<std::uint32_t>(button)) != 0; }
};

// A finger that is on the screen. `canceled` marks its last frame when the system took it away.
struct RawTouch {
    int fingerId = 0;
    Vector2 position{0.0f};
    bool canceled = false;
};

// Everything the devices report at one instant: what is held now, not what changed.
struct DeviceState {
    std::bitset<static_cast<std::size_t>(KeyCode::Count)> keys;
    Vector2 mousePosition{0.0f};
    std::vector<RawTouch> touches;
    std::array<float, 4> joystickAxes{};
    std::array<ControllerState, static_cast<std::size_t>(ControllerSlot::Count)> controllers{};
    ControllerHandedness handedness = ControllerHandedness::Right;

    bool Key(KeyCode key) const { return keys.test(static_cast<std::size_t>(key)); }
    void SetKey(KeyCode key, bool held) { keys.set(static_cast<std::size_t>(key), held); }
    ControllerState& Controller(ControllerSlot slot) { return controllers[static_cast<std::size_t>(slot)]; }
    const ControllerState& Controller(ControllerSlot slot) const {
        return controllers[static_cast<std::size_t>(slot)];
    }
};

}  // namespace engine
