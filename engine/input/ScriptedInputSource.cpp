/*
 * Plays back scripted device changes. Each scripting call wraps its arguments in a function on a
 * DeviceState and hands it to At, which keeps the list in frame order. ReadFrame runs the changes
 * that are due on the source's own lasting state, drops them and copies the result out. Conditions
 * such as whether a finger is down are therefore judged at playback, not when the script is
 * written.
 */
#include "engine/input/ScriptedInputSource.h"

#include <algorithm>

namespace engine {

namespace {
RawTouch* FindTouch(DeviceState& state, int fingerId) {
    auto found = std::find_if(state.touches.begin(), state.touches.end(),
                              [fingerId](const RawTouch& t) { return t.fingerId == fingerId; });
    return found == state.touches.end() ? nullptr : &*found;
}
}  // namespace

// upper_bound puts a change behind those already set for its frame, so changes of one frame run in
// the order they were scripted. A change for a frame already read runs at the next read. The
// function must not be empty, as ReadFrame calls it unchecked.
void ScriptedInputSource::At(std::uint64_t frame, Change change) {
    auto at = std::upper_bound(m_changes.begin(), m_changes.end(), frame,
                               [](std::uint64_t f, const Scheduled& s) { return f < s.frame; });
    m_changes.insert(at, Scheduled{frame, std::move(change)});
}

void ScriptedInputSource::KeyDown(std::uint64_t frame, KeyCode key) {
    At(frame, [key](DeviceState& s) { s.SetKey(key, true); });
}

void ScriptedInputSource::KeyUp(std::uint64_t frame, KeyCode key) {
    At(frame, [key](DeviceState& s) { s.SetKey(key, false); });
}

// A length of 0 is raised to 1; otherwise down and up would run in the same read and no frame
// would see the key. Tap(5, key, 3) holds it in frames 5, 6 and 7 and releases it in frame 8.
void ScriptedInputSource::Tap(std::uint64_t frame, KeyCode key, std::uint64_t frames) {
    KeyDown(frame, key);
    KeyUp(frame + std::max<std::uint64_t>(frames, 1), key);
}

void ScriptedInputSource::MouseMove(std::uint64_t frame, Vector2 position) {
    At(frame, [position](DeviceState& s) { s.mousePosition = position; });
}

// An axis out of range is ignored at playback. The value is stored as given; InputSystem::Axis
// limits the sum.
void ScriptedInputSource::JoystickAxis(std::uint64_t frame, int axis, float value) {
    At(frame, [axis, value](DeviceState& s) {
        if (axis >= 0 && axis < static_cast<int>(s.joystickAxes.size())) s.joystickAxes[axis] = value;
    });
}

// A finger that is already down is only moved, which keeps one entry per id for the lookups by id.
void ScriptedInputSource::TouchBegin(std::uint64_t frame, int fingerId, Vector2 position) {
    At(frame, [fingerId, position](DeviceState& s) {
        if (RawTouch* touch = FindTouch(s, fingerId)) {
            touch->position = position;
            return;
        }
        s.touches.push_back(RawTouch{fingerId, position, false});
    });
}

void ScriptedInputSource::TouchMove(std::uint64_t frame, int fingerId, Vector2 position) {
    At(frame, [fingerId, position](DeviceState& s) {
        if (RawTouch* touch = FindTouch(s, fingerId)) touch->position = position;
    });
}

// Removing the entry is enough: InputSystem misses the finger and reports it as Ended at its
// previous position.
void ScriptedInputSource::TouchEnd(std::uint64_t frame, int fingerId) {
    At(frame, [fingerId](DeviceState& s) {
        std::erase_if(s.touches, [fingerId](const RawTouch& t) { return t.fingerId == fingerId; });
    });
}

// The touch is only marked, so this frame's reader still sees it; the next ReadFrame removes it.
void ScriptedInputSource::TouchCancel(std::uint64_t frame, int fingerId) {
    At(frame, [fingerId](DeviceState& s) {
        if (RawTouch* touch = FindTouch(s, fingerId)) touch->canceled = true;
    });
}

// Only the flag changes: buttons, touch and pose keep their values through a disconnect.
void ScriptedInputSource::ControllerConnected(std::uint64_t frame, ControllerSlot slot, bool connected) {
    At(frame, [slot, connected](DeviceState& s) { s.Controller(slot).connected = connected; });
}

void ScriptedInputSource::ControllerButtonDown(std::uint64_t frame, ControllerSlot slot, ControllerButton button) {
    At(frame, [slot, button](DeviceState& s) { s.Controller(slot).buttons |= static_cast<std::uint32_t>(button); });
}

// Clears this button's bit and leaves the others: with Click and Trigger held (9), releasing
// Trigger (8) leaves 1.
void ScriptedInputSource::ControllerButtonUp(std::uint64_t frame, ControllerSlot slot, ControllerButton button) {
    At(frame, [slot, button](DeviceState& s) { s.Controller(slot).buttons &= ~static_cast<std::uint32_t>(button); });
}

void ScriptedInputSource::ControllerTouch(std::uint64_t frame, ControllerSlot slot, Vector2 centredPosition) {
    At(frame, [slot, centredPosition](DeviceState& s) {
        s.Controller(slot).touching = true;
        s.Controller(slot).touchPosition = centredPosition;
    });
}

// The last touchPosition stays readable after the finger lifts.
void ScriptedInputSource::ControllerTouchEnd(std::uint64_t frame, ControllerSlot slot) {
    At(frame, [slot](DeviceState& s) { s.Controller(slot).touching = false; });
}

void ScriptedInputSource::ControllerPose(std::uint64_t frame, ControllerSlot slot, Quaternion orientation,
                                         Vector3 localPosition) {
    At(frame, [slot, orientation, localPosition](DeviceState& s) {
        s.Controller(slot).orientation = orientation;
        s.Controller(slot).localPosition = localPosition;
    });
}

void ScriptedInputSource::Handedness(std::uint64_t frame, ControllerHandedness handedness) {
    At(frame, [handedness](DeviceState& s) { s.handedness = handedness; });
}

void ScriptedInputSource::ReadFrame(std::uint64_t frame, DeviceState& state) {
    // A cancelled touch was reported in the frame before; it is gone now.
    std::erase_if(m_state.touches, [](const RawTouch& t) { return t.canceled; });
    auto due = m_changes.begin();
    // Frames that were skipped are caught up here, in order. A change must not call At on this
    // source, since inserting could invalidate the iterators of this loop.
    while (due != m_changes.end() && due->frame <= frame) {
        due->change(m_state);
        ++due;
    }
    m_changes.erase(m_changes.begin(), due);
    state = m_state;
}

}  // namespace engine
