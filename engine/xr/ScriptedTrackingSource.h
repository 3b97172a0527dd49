#pragma once

#include <cstdint>
#include <map>

#include "engine/xr/TrackingSource.h"

namespace engine {

// Head poses set by a test: the pose given for a frame holds from that frame on.
class ScriptedTrackingSource final : public TrackingSource {
public:
    void SetPresent(bool present) { m_present = present; }
    void SetPose(const HeadPose& pose) { m_pose = pose; }
    void SetPoseAt(std::uint64_t frame, const HeadPose& pose) { m_scheduled[frame] = pose; }

    bool IsHeadMountedDisplayPresent() const override { return m_present; }
    HeadPose ReadHead(std::uint64_t frame) override;

private:
    bool m_present = true;
    HeadPose m_pose;
    std::map<std::uint64_t, HeadPose> m_scheduled;
};

}  // namespace engine
