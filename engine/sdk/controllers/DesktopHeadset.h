#pragma once

#include <cstdint>

#include "engine/input/InputSource.h"
#include "engine/xr/TrackingSource.h"

namespace engine::sdk {

// What the desktop's mouse and keyboard did in one frame of a window.
struct DesktopInput {
    Vector2 mouseMotion{0.0f};    // pixels moved since the last frame, y down as windows count
    Vector2 mousePosition{0.0f};  // pixels from the bottom left of the window
    bool leftButton = false;
    bool rightButton = false;
    bool escape = false;
};

// The desktop standing in for the headset and its one-handed controller: the mouse turns the
// head and the controller together, the left button is the controller's click (and the
// phone's touch), the right button held is its app button, Escape is the back key. Fed once a
// frame by the window before the world steps; the world reads it as its input and tracking
// source. Main thread.
class DesktopHeadset final : public InputSource, public TrackingSource {
public:
    static constexpr float kDegreesPerPixel = 0.15f;
    // Looking further up or down than this would turn the view over.
    static constexpr float kPitchLimit = 80.0f;

    void Feed(const DesktopInput& input);

    // Degrees: yaw to the right, pitch downwards.
    float yaw() const { return m_yaw; }
    float pitch() const { return m_pitch; }
    Quaternion orientation() const;

    void ReadFrame(std::uint64_t frame, DeviceState& state) override;
    bool IsHeadMountedDisplayPresent() const override { return true; }
    HeadPose ReadHead(std::uint64_t frame) override;

private:
    float m_yaw = 0.0f;
    float m_pitch = 0.0f;
    DesktopInput m_last;
};

}  // namespace engine::sdk
