#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine::sdk {

// Stand-in for the other headset family's controller utilities: its two tracked remotes, queried
// by controller and button masks, read from the world's input source (ControllerSlot::LeftRemote
// and RightRemote). Down and Up are true during exactly one frame. Main thread.
class RemoteInput {
public:
    struct Controller {
        static constexpr std::uint32_t None = 0;
        static constexpr std::uint32_t LTrackedRemote = 1u << 24;
        static constexpr std::uint32_t RTrackedRemote = 1u << 25;
        // The remote in use: the right one when both are connected.
        static constexpr std::uint32_t Active = 1u << 31;
    };
    struct Button {
        static constexpr std::uint32_t Back = 1u << 5;
        static constexpr std::uint32_t PrimaryTouchpad = 1u << 10;
        static constexpr std::uint32_t PrimaryIndexTrigger = 1u << 13;
    };

    // Any remote of the mask is connected.
    static bool IsControllerConnected(std::uint32_t controllerMask);
    static std::uint32_t GetActiveController();

    // Any button of the mask on any remote of the mask.
    static bool Get(std::uint32_t buttonMask, std::uint32_t controllerMask = Controller::Active);
    static bool GetDown(std::uint32_t buttonMask, std::uint32_t controllerMask = Controller::Active);
    static bool GetUp(std::uint32_t buttonMask, std::uint32_t controllerMask = Controller::Active);

    // A finger on the touchpad.
    static bool GetTouch(std::uint32_t controllerMask = Controller::Active);
    static bool GetTouchDown(std::uint32_t controllerMask = Controller::Active);
    static bool GetTouchUp(std::uint32_t controllerMask = Controller::Active);
    // The touchpad position, centred: -1..1 on each axis.
    static Vector2 GetTouchpadAxis(std::uint32_t controllerMask = Controller::Active);

    // The first remote of the mask, relative to the tracking origin; identity and zero for none.
    static Quaternion GetLocalControllerRotation(std::uint32_t controllerMask);
    static Vector3 GetLocalControllerPosition(std::uint32_t controllerMask);
};

}  // namespace engine::sdk
