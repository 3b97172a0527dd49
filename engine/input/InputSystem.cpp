/*
 * Turns the source's reports of what is held into edges, touch phases and axis values. At the
 * start of a frame the last device state becomes the previous snapshot, the source updates the
 * device state, and that becomes the current snapshot. Touches are built once from the two
 * snapshots, while keys and axes are worked out on each query. A reset blanks the snapshots but
 * not the device state.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

namespace {
const RawTouch* FindTouch(const DeviceState& state, int fingerId) {
    auto found = std::find_if(state.touches.begin(), state.touches.end(),
                              [fingerId](const RawTouch& t) { return t.fingerId == fingerId; });
    return found == state.touches.end() ? nullptr : &*found;
}
}  // namespace

// Some default buttons share a key: JoystickButton0 is both "Fire1" and "Submit", and
// JoystickButton1 both "Fire2" and "Cancel", so one press triggers both.
InputSystem::InputSystem(World& world) : m_world(world) {
    m_buttons["Fire1"] = {KeyCode::LeftControl, KeyCode::Mouse0, KeyCode::JoystickButton0};
    m_buttons["Fire2"] = {KeyCode::LeftAlt, KeyCode::Mouse1, KeyCode::JoystickButton1};
    m_buttons["Jump"] = {KeyCode::Space, KeyCode::JoystickButton3};
    m_buttons["Cancel"] = {KeyCode::Escape, KeyCode::JoystickButton1};
    m_buttons["Submit"] = {KeyCode::Return, KeyCode::JoystickButton0};
    m_axes["Horizontal"] = {KeyCode::A, KeyCode::D, KeyCode::LeftArrow, KeyCode::RightArrow, 0};
    m_axes["Vertical"] = {KeyCode::S, KeyCode::W, KeyCode::DownArrow, KeyCode::UpArrow, 1};
    m_axes["Strafe"] = {KeyCode::Q, KeyCode::E, KeyCode::None, KeyCode::None, 2};
}

void InputSystem::SetSource(std::shared_ptr<InputSource> source) { m_source = std::move(source); }

void InputSystem::OnFrameStart() {
    // Copied from the device state, not from m_current, which a reset may have blanked: a key held
    // all along would then look newly pressed. It has to happen before ReadFrame overwrites
    // m_device.
    m_previous = m_device;
    if (m_source) m_source->ReadFrame(m_world.clock().frameCount, m_device);
    m_current = m_device;
    BuildTouches();
}

// Lifted fingers come first, then those on the screen, so a finger's index can change between
// frames; follow it by fingerId.
void InputSystem::BuildTouches() {
    m_touches.clear();
    for (const RawTouch& before : m_previous.touches) {
        // A touch cancelled in the previous frame has already had its last report, so it gets no
        // Ended as well.
        if (before.canceled || FindTouch(m_current, before.fingerId)) continue;
        m_touches.push_back(Touch{before.fingerId, before.position, Vector2(0.0f), TouchPhase::Ended});
    }
    for (const RawTouch& now : m_current.touches) {
        const RawTouch* before = FindTouch(m_previous, now.fingerId);
        Touch touch{now.fingerId, now.position, Vector2(0.0f), TouchPhase::Began};
        // An id that was cancelled in the previous frame and is present again counts as a new
        // touch, with no delta.
        if (before && !before->canceled) {
            touch.deltaPosition = now.position - before->position;
            touch.phase = touch.deltaPosition == Vector2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        // Cancelling overrides the phase chosen above, even for a touch first seen in this frame.
        if (now.canceled) touch.phase = TouchPhase::Canceled;
        m_touches.push_back(touch);
    }
}

void InputSystem::ResetInputAxes() {
    // Connection, pose and pointer position are not input to reset.
    m_current.keys.reset();
    m_current.joystickAxes.fill(0.0f);
    m_current.touches.clear();
    for (ControllerState& controller : m_current.controllers) {
        controller.buttons = 0;
        controller.touching = false;
    }
    // Making both snapshots equal keeps the keys just cleared from reading as released in this
    // frame.
    m_previous = m_current;
    m_touches.clear();
}

bool InputSystem::Key(KeyCode key) const { return m_current.Key(key); }

bool InputSystem::KeyDown(KeyCode key) const { return m_current.Key(key) && !m_previous.Key(key); }

bool InputSystem::KeyUp(KeyCode key) const { return !m_current.Key(key) && m_previous.Key(key); }

// Two keys for the same direction count once, and opposite keys cancel out. D with the stick at
// 0.4 sums to 1.4 and is limited to 1; A with the same stick gives -0.6.
float InputSystem::Axis(const AxisMapping& mapping) const {
    float value = 0.0f;
    if (Key(mapping.negative) || Key(mapping.altNegative)) value -= 1.0f;
    if (Key(mapping.positive) || Key(mapping.altPositive)) value += 1.0f;
    const int axis = mapping.joystickAxis;
    if (axis >= 0 && axis < static_cast<int>(m_current.joystickAxes.size())) value += m_current.joystickAxes[axis];
    return std::clamp(value, -1.0f, 1.0f);
}

}  // namespace engine
