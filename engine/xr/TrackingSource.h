#pragma once

#include <cstdint>

#include "engine/math/Vector.h"

namespace engine {

// The head pose of a headset, relative to the tracking origin the device chose at start.
struct HeadPose {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Where head tracking comes from: a scripted source in tests and headless runs, the phone's
// sensors or a headset in a front end. Read once a frame, on the main thread, at its start.
class TrackingSource {
public:
    virtual ~TrackingSource() = default;
    // A head-mounted display is there to be tracked.
    virtual bool IsHeadMountedDisplayPresent() const = 0;
    // The raw head pose as of world frame `frame`.
    virtual HeadPose ReadHead(std::uint64_t frame) = 0;
};

}  // namespace engine
