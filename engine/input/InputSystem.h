#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/WorldSystem.h"
#include "engine/input/AxisMapping.h"
#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"

namespace engine {

// The world's input: reads its source once a frame, at the start of the frame, and keeps this
// frame's and the previous frame's device state, so an edge (down or up) lasts exactly the frame
// in which it happened. Game code reads it through the Input and Screen facades. Main thread.
class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(World& world);

    // The source is shared with whoever feeds it (a test script, a device front end); none reads
    // every device as idle.
    void SetSource(std::shared_ptr<InputSource> source);
    void OnFrameStart() override;

    // Until the next frame, everything reads as released and no edges are seen; keys still held
    // then read as held again without a new down edge.
    void ResetInputAxes();

    bool Key(KeyCode key) const;
    bool KeyDown(KeyCode key) const;
    bool KeyUp(KeyCode key) const;
    bool KeyBefore(KeyCode key) const { return m_previous.Key(key); }
    float Axis(const AxisMapping& mapping) const;
    const std::vector<Touch>& touches() const { return m_touches; }
    Vector2 mousePosition() const { return m_current.mousePosition; }

    const ControllerState& Controller(ControllerSlot slot) const { return m_current.Controller(slot); }
    const ControllerState& PreviousController(ControllerSlot slot) const { return m_previous.Controller(slot); }
    ControllerHandedness handedness() const { return m_current.handedness; }

    std::map<std::string, std::vector<KeyCode>>& buttons() { return m_buttons; }
    std::map<std::string, AxisMapping>& axes() { return m_axes; }


private:
    void BuildTouches();

    World& m_world;
    std::shared_ptr<InputSource> m_source;
    DeviceState m_device;    // as last read from the source
    DeviceState m_previous;  // what the previous frame saw
    DeviceState m_current;   // what this frame sees: the device, unless reset
    std::vector<Touch> m_touches;
    std::map<std::string, std::vector<KeyCode>> m_buttons;
    std::map<std::string, AxisMapping> m_axes;
};

}  // namespace engine
