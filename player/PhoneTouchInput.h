#pragma once

#include <functional>

namespace engine {
struct Touch;
}

// The touch screen's rule of both phone rigs (play mode Mobile), once a frame over every touch
// in index order: a touch on the right half arms the shield when it begins and, held (stationary
// or moving) longer than the hold time, raises it; a touch that ends lowers a shield its hold
// raised, or else, on the right half, fires. Any touch's end or cancel resets the hold time and
// the arming; a cancelled tap never fires. The hold time adds the scaled frame time once per
// held touch. The left half belongs to the touch camera. Main thread only.
class PhoneTouchInput {
public:
    // What the rule does through its rig.
    struct Actions {
        std::function<bool()> shieldIsActive;
        std::function<void(bool raise)> shield;
        std::function<void()> fire;
    };

    // The phone rigs' input gate: no input without a hub, while the interface pointer is over an
    // interface object, or in states PreMenu and Menu (tested in this order). Unlike the headset
    // rigs' gate, an open pop-up or deactivated firing does not close it.
    static bool GateOpen();
    // Play mode Mobile, where this rule reads the touches; the other modes use the rig's button.
    static bool TouchScreen();

    // `downTime` and `canActivateShield` are the rig's hold state, kept between frames.
    static void Step(float holdTime, float& downTime, bool& canActivateShield, const Actions& actions);

private:
    static void HandleTouch(const engine::Touch& touch, float holdTime, float& downTime, bool& canActivateShield,
                            const Actions& actions);
};
