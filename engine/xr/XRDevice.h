#pragma once

namespace engine {

// The head-mounted display.
class XRDevice {
public:
    // A device is loaded and its display is there.
    static bool isPresent();
};

}  // namespace engine
