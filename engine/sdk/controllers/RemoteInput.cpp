/*
 * Answers queries made with controller and button masks by translating them to Input's slots and
 * buttons. A controller mask first goes through Slots, which resolves Active and drops remotes
 * that are not connected. Button and touch queries then accept any remaining remote, while the
 * axis and pose queries take the first.
 */
#include "engine/sdk/controllers/RemoteInput.h"

#include <array>
#include <vector>

#include "engine/input/Input.h"

namespace engine::sdk {

namespace {
struct Remote {
    std::uint32_t mask;
    ControllerSlot slot;
};
// The order matters: with the right remote first, it is the active one when both are connected,
// and the one whose axis or pose is returned for a mask naming both.
constexpr std::array<Remote, 2> kRemotes = {Remote{RemoteInput::Controller::RTrackedRemote, ControllerSlot::RightRemote},
                                            Remote{RemoteInput::Controller::LTrackedRemote, ControllerSlot::LeftRemote}};

struct ButtonBit {
    std::uint32_t mask;
    ControllerButton button;
};
// A button bit without a row here is ignored, so a mask made only of such bits never counts as
// pressed.
constexpr std::array<ButtonBit, 3> kButtons = {ButtonBit{RemoteInput::Button::Back, ControllerButton::Back},
                                               ButtonBit{RemoteInput::Button::PrimaryTouchpad, ControllerButton::Touchpad},
                                               ButtonBit{RemoteInput::Button::PrimaryIndexTrigger, ControllerButton::Trigger}};

// Swaps the Active bit for the remote in use and keeps the other bits: with both remotes
// connected, Active | LTrackedRemote becomes RTrackedRemote | LTrackedRemote. With none connected,
// Active adds nothing.
std::uint32_t Resolve(std::uint32_t controllerMask) {
    if ((controllerMask & RemoteInput::Controller::Active) == 0) return controllerMask;
    return (controllerMask & ~RemoteInput::Controller::Active) | RemoteInput::GetActiveController();
}

// The connected remotes of the mask, right first.
std::vector<ControllerSlot> Slots(std::uint32_t controllerMask) {
    std::vector<ControllerSlot> slots;
    const std::uint32_t mask = Resolve(controllerMask);
    for (const Remote& remote : kRemotes) {
        if ((mask & remote.mask) && Input::GetController(remote.slot).connected) slots.push_back(remote.slot);
    }
    return slots;
}

// Tries each masked button on each connected remote and stops at the first that passes. For Down
// and Up, an edge on one remote counts even while the other is holding the same button.
template <class Test>
bool AnyButton(std::uint32_t buttonMask, std::uint32_t controllerMask, Test test) {
    for (ControllerSlot slot : Slots(controllerMask)) {
        for (const ButtonBit& bit : kButtons) {
            if ((buttonMask & bit.mask) && test(slot, bit.button)) return true;
        }
    }
    return false;
}

template <class Test>
bool AnyRemote(std::uint32_t controllerMask, Test test) {
    for (ControllerSlot slot : Slots(controllerMask)) {
        if (test(slot)) return true;
    }
    return false;
}
}  // namespace

bool RemoteInput::IsControllerConnected(std::uint32_t controllerMask) { return !Slots(controllerMask).empty(); }

// Returns a remote's own bit or None, not the Active bit, so Resolve needs only one step.
std::uint32_t RemoteInput::GetActiveController() {
    for (const Remote& remote : kRemotes) {
        if (Input::GetController(remote.slot).connected) return remote.mask;
    }
    return Controller::None;
}

bool RemoteInput::Get(std::uint32_t buttonMask, std::uint32_t controllerMask) {
    return AnyButton(buttonMask, controllerMask, Input::GetControllerButton);
}

bool RemoteInput::GetDown(std::uint32_t buttonMask, std::uint32_t controllerMask) {
    return AnyButton(buttonMask, controllerMask, Input::GetControllerButtonDown);
}

bool RemoteInput::GetUp(std::uint32_t buttonMask, std::uint32_t controllerMask) {
    return AnyButton(buttonMask, controllerMask, Input::GetControllerButtonUp);
}

bool RemoteInput::GetTouch(std::uint32_t controllerMask) {
    return AnyRemote(controllerMask, [](ControllerSlot s) { return Input::GetController(s).touching; });
}

bool RemoteInput::GetTouchDown(std::uint32_t controllerMask) {
    return AnyRemote(controllerMask, Input::GetControllerTouchDown);
}

bool RemoteInput::GetTouchUp(std::uint32_t controllerMask) { return AnyRemote(controllerMask, Input::GetControllerTouchUp); }

// Zero for no remote is also the centre of the pad; GetTouch tells the two apart.
Vector2 RemoteInput::GetTouchpadAxis(std::uint32_t controllerMask) {
    const std::vector<ControllerSlot> slots = Slots(controllerMask);
    return slots.empty() ? Vector2(0.0f) : Input::GetController(slots.front()).touchPosition;
}

Quaternion RemoteInput::GetLocalControllerRotation(std::uint32_t controllerMask) {
    const std::vector<ControllerSlot> slots = Slots(controllerMask);
    return slots.empty() ? Quaternion(1.0f, 0.0f, 0.0f, 0.0f) : Input::GetController(slots.front()).orientation;
}

Vector3 RemoteInput::GetLocalControllerPosition(std::uint32_t controllerMask) {
    const std::vector<ControllerSlot> slots = Slots(controllerMask);
    return slots.empty() ? Vector3(0.0f) : Input::GetController(slots.front()).localPosition;
}

}  // namespace engine::sdk
