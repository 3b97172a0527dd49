/*
 * Answers game code's input calls by passing them to the InputSystem of the world that is current
 * at the call, and keeps no state of its own. Named buttons and axes are first looked up in that
 * system's maps. A button's keys are then merged into one pair of flags, before and now, from
 * which presses and releases are worked out. Controller edges instead compare a slot's current
 * state with its previous one.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
InputSystem& System() { return World::Current().GetSystem<InputSystem>(); }

// The pointer leads into the system's own map, so use it at once: remapping the same name changes
// the list behind it.
const std::vector<KeyCode>* Button(const std::string& name) {
    auto& buttons = System().buttons();
    auto found = buttons.find(name);
    if (found != buttons.end()) return &found->second;
    Log::Error("Input button " + name + " is not set up.");
    return nullptr;
}

// Whether any key of the button was held in the previous frame and in this one.
struct ButtonState {
    bool before = false;
    bool now = false;
};

// Each flag is merged over all the keys separately. If Mouse0 is let go in the same frame as
// LeftControl goes down, both flags are true for "Fire1", so the button reads as held throughout,
// with no edge.
ButtonState ReadButton(const std::string& name) {
    ButtonState state;
    const std::vector<KeyCode>* keys = Button(name);
    if (!keys) return state;
    const InputSystem& input = System();
    for (KeyCode key : *keys) {
        state.before = state.before || input.KeyBefore(key);
        state.now = state.now || input.Key(key);
    }
    return state;
}

// Relies on Mouse0, Mouse1 and Mouse2 being consecutive in KeyCode: button 2 gives Mouse0 + 2,
// which is Mouse2.
KeyCode MouseKey(int button) {
    if (button < 0 || button > 2) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
}  // namespace

void Input::SetSource(std::shared_ptr<InputSource> source) { System().SetSource(std::move(source)); }

bool Input::GetKey(KeyCode key) { return System().Key(key); }
bool Input::GetKeyDown(KeyCode key) { return System().KeyDown(key); }
bool Input::GetKeyUp(KeyCode key) { return System().KeyUp(key); }

bool Input::GetButton(const std::string& name) { return ReadButton(name).now; }

// A second key joining a held one is no new press.
bool Input::GetButtonDown(const std::string& name) {
    const ButtonState state = ReadButton(name);
    return state.now && !state.before;
}

// The last held key has to go up: letting go of one of two held keys is no release.
bool Input::GetButtonUp(const std::string& name) {
    const ButtonState state = ReadButton(name);
    return state.before && !state.now;
}

// Replaces the whole key list, or adds the name. Both frames are then judged by the new keys, so
// mapping away from a held key gives no release.
void Input::SetButtonMapping(const std::string& name, std::vector<KeyCode> keys) {
    System().buttons()[name] = std::move(keys);
}

float Input::GetAxis(const std::string& name) {
    auto& axes = System().axes();
    auto found = axes.find(name);
    if (found == axes.end()) {
        Log::Error("Input axis " + name + " is not set up.");
        return 0.0f;
    }
    return System().Axis(found->second);
}

void Input::SetAxisMapping(const std::string& name, AxisMapping mapping) { System().axes()[name] = mapping; }

int Input::touchCount() { return static_cast<int>(System().touches().size()); }

// Returned by value, so the caller can keep the touch after the list is rebuilt in the next frame.
Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    if (index >= 0 && index < static_cast<int>(touches.size())) return touches[index];
    Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range.");
    return Touch{-1, Vector2(0.0f), Vector2(0.0f), TouchPhase::Canceled};
}

Vector3 Input::mousePosition() { return Vector3(System().mousePosition(), 0.0f); }

bool Input::GetMouseButton(int button) { return System().Key(MouseKey(button)); }
bool Input::GetMouseButtonDown(int button) { return System().KeyDown(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return System().KeyUp(MouseKey(button)); }

void Input::ResetInputAxes() { System().ResetInputAxes(); }

// The reference is to live state that the next frame overwrites; copy it to compare across frames.
const ControllerState& Input::GetController(ControllerSlot slot) { return System().Controller(slot); }

bool Input::GetControllerButton(ControllerSlot slot, ControllerButton button) {
    return System().Controller(slot).Held(button);
}

bool Input::GetControllerButtonDown(ControllerSlot slot, ControllerButton button) {
    return System().Controller(slot).Held(button) && !System().PreviousController(slot).Held(button);
}

bool Input::GetControllerButtonUp(ControllerSlot slot, ControllerButton button) {
    return !System().Controller(slot).Held(button) && System().PreviousController(slot).Held(button);
}

bool Input::GetControllerTouchDown(ControllerSlot slot) {
    return System().Controller(slot).touching && !System().PreviousController(slot).touching;
}

bool Input::GetControllerTouchUp(ControllerSlot slot) {
    return !System().Controller(slot).touching && System().PreviousController(slot).touching;
}

ControllerHandedness Input::controllerHandedness() { return System().handedness(); }

}  // namespace engine
