#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/AxisMapping.h"
#include "engine/input/InputSource.h"
#include "engine/input/Touch.h"

namespace engine {

// The running world's input, as game code reads it. Everything reflects the state read at the
// start of this frame: a "Down" or "Up" is true during exactly the one frame in which the change
// was seen. Main thread only.
class Input {
public:
    static void SetSource(std::shared_ptr<InputSource> source);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // Named buttons ("Fire1", "Fire2", "Jump", "Submit", "Cancel") are any of their keys. An
    // unknown name logs an error and reads as released.
    static bool GetButton(const std::string& name);
    static bool GetButtonDown(const std::string& name);
    static bool GetButtonUp(const std::string& name);
    static void SetButtonMapping(const std::string& name, std::vector<KeyCode> keys);

    // Named axes ("Horizontal", "Vertical", "Strafe") in -1..1; an unknown name logs an error
    // and reads 0.
    static float GetAxis(const std::string& name);
    static void SetAxisMapping(const std::string& name, AxisMapping mapping);

    static int touchCount();
    // Touches in index order; an index out of range logs an error and gives a cancelled touch
    // with finger id -1.
    static Touch GetTouch(int index);

    // Pixels, origin at the bottom left; z is 0.
    static Vector3 mousePosition();
    // 0 left, 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);

    // The phone's back key.
    static bool backKeyDown() { return GetKeyDown(KeyCode::Escape); }

    // Everything reads as released until the next frame.
    static void ResetInputAxes();

    // Motion controllers, for the headset SDK layers.
    static const ControllerState& GetController(ControllerSlot slot);
    static bool GetControllerButton(ControllerSlot slot, ControllerButton button);
    static bool GetControllerButtonDown(ControllerSlot slot, ControllerButton button);
    static bool GetControllerButtonUp(ControllerSlot slot, ControllerButton button);
    static bool GetControllerTouchDown(ControllerSlot slot);
    static bool GetControllerTouchUp(ControllerSlot slot);
    static ControllerHandedness controllerHandedness();
};

}  // namespace engine
