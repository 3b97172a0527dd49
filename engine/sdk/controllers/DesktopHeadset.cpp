/*
 * Turns mouse and keyboard input into head and controller state. Feed adds the mouse motion to yaw
 * and pitch and stores the input; ReadFrame and ReadHead only translate what is stored, so a frame
 * sees its own input only if Feed ran first.
 */
#include "engine/sdk/controllers/DesktopHeadset.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternions.h"

namespace engine::sdk {

void DesktopHeadset::Feed(const DesktopInput& input) {
    // Wraps the yaw into -180..180 so that it cannot grow without bound: 179 degrees plus 20
    // pixels (3 degrees) becomes -178.
    m_yaw = std::remainder(m_yaw + input.mouseMotion.x * kDegreesPerPixel, 360.0f);
    m_pitch = std::clamp(m_pitch + input.mouseMotion.y * kDegreesPerPixel, -kPitchLimit, kPitchLimit);
    m_last = input;
}

Quaternion DesktopHeadset::orientation() const { return Quat::Euler(m_pitch, m_yaw, 0.0f); }

void DesktopHeadset::ReadFrame(std::uint64_t, DeviceState& state) {
    // Starting blank keeps buttons released since the last frame from staying set.
    state = DeviceState{};
    ControllerState& controller = state.Controller(ControllerSlot::Headset);
    controller.connected = true;
    controller.orientation = orientation();
    if (m_last.leftButton) controller.buttons |= static_cast<std::uint32_t>(ControllerButton::Click);
    if (m_last.rightButton) controller.buttons |= static_cast<std::uint32_t>(ControllerButton::App);
    state.SetKey(KeyCode::Escape, m_last.escape);
    state.SetKey(KeyCode::Mouse0, m_last.leftButton);
    state.SetKey(KeyCode::Mouse1, m_last.rightButton);
    state.mousePosition = m_last.mousePosition;
    if (m_last.leftButton) state.touches.push_back({0, m_last.mousePosition, false});
}

HeadPose DesktopHeadset::ReadHead(std::uint64_t) { return {Vector3(0.0f), orientation()}; }

}  // namespace engine::sdk
