/*
 * Replays head poses by frame number, a scheduled pose replacing the one held once its frame
 * comes.
 */
#include "engine/xr/ScriptedTrackingSource.h"

namespace engine {

HeadPose ScriptedTrackingSource::ReadHead(std::uint64_t frame) {
    // Skipped frames are caught up: with poses at 3 and 5, a read at frame 6 drops both and
    // returns the one for 5.
    while (!m_scheduled.empty() && m_scheduled.begin()->first <= frame) {
        m_pose = m_scheduled.begin()->second;
        m_scheduled.erase(m_scheduled.begin());
    }
    return m_pose;
}

}  // namespace engine
