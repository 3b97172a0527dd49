#pragma once

#include <cstdint>

#include "engine/input/DeviceState.h"

namespace engine {

// Where input comes from: the scripted source of tests and headless runs, or a device front end.
// Read once a frame, on the main thread, at the start of the frame.
class InputSource {
public:
    virtual ~InputSource() = default;
    // Writes the devices' state as of world frame `frame` (the first Step is frame 1).
    virtual void ReadFrame(std::uint64_t frame, DeviceState& state) = 0;
};

}  // namespace engine
