#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/input/InputSource.h"

namespace engine {

// Input as a list of changes, each taking effect at the start of a given world frame (the first
// Step is frame 1); the state a change leaves stays until a later change. A touch must end at
// least one frame after it began, or no frame sees it.
class ScriptedInputSource final : public InputSource {
public:
    using Change = std::function<void(DeviceState&)>;

    void At(std::uint64_t frame, Change change);

    void KeyDown(std::uint64_t frame, KeyCode key);
    void KeyUp(std::uint64_t frame, KeyCode key);
    // Down at `frame`, up `frames` later.
    void Tap(std::uint64_t frame, KeyCode key, std::uint64_t frames = 1);
    void MouseMove(std::uint64_t frame, Vector2 position);
    void JoystickAxis(std::uint64_t frame, int axis, float value);

    void TouchBegin(std::uint64_t frame, int fingerId, Vector2 position);
    void TouchMove(std::uint64_t frame, int fingerId, Vector2 position);
    void TouchEnd(std::uint64_t frame, int fingerId);
    void TouchCancel(std::uint64_t frame, int fingerId);

    void ControllerConnected(std::uint64_t frame, ControllerSlot slot, bool connected);
    void ControllerButtonDown(std::uint64_t frame, ControllerSlot slot, ControllerButton button);
    void ControllerButtonUp(std::uint64_t frame, ControllerSlot slot, ControllerButton button);
    void ControllerTouch(std::uint64_t frame, ControllerSlot slot, Vector2 centredPosition);
    void ControllerTouchEnd(std::uint64_t frame, ControllerSlot slot);
    void ControllerPose(std::uint64_t frame, ControllerSlot slot, Quaternion orientation,
                        Vector3 localPosition = Vector3(0.0f));
    void Handedness(std::uint64_t frame, ControllerHandedness handedness);

    void ReadFrame(std::uint64_t frame, DeviceState& state) override;

private:
    struct Scheduled {
        std::uint64_t frame;
        Change change;
    };
    std::vector<Scheduled> m_changes;  // kept in frame order, then order of scripting
    DeviceState m_state;
};

}  // namespace engine
