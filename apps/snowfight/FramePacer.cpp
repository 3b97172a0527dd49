/*
 * Sleeps to a deadline counted from construction, so one late frame shifts no later deadline.
 */
#include "apps/snowfight/FramePacer.h"

#include <thread>

void FramePacer::Wait(double gameSeconds) const {
    const std::chrono::duration<double> due(gameSeconds / m_speed);
    std::this_thread::sleep_until(m_start + std::chrono::duration_cast<std::chrono::steady_clock::duration>(due));
}
