/*
 * Measures a frame rate by storing a frame count and a clock time in Start, then dividing the
 * differences in Report, so Start has to come first.
 */
#include "apps/snowfight/FrameRateMeter.h"

#include <cmath>
#include <cstdio>

void FrameRateMeter::Start(std::uint64_t frameCount) {
    m_startFrame = frameCount;
    m_start = std::chrono::steady_clock::now();
}

std::string FrameRateMeter::Report(std::uint64_t frameCount) const {
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
    return Describe(frameCount - m_startFrame, elapsed.count());
}

std::string FrameRateMeter::Describe(std::uint64_t frames, double realSeconds) {
    char line[160];
    // Either zero would leave no meaningful rate, and zero time would be a division by zero.
    if (frames == 0 || realSeconds <= 0.0) {
        std::snprintf(line, sizeof line, "frame rate: not measured (%llu frames in %.3f s of real time)",
                      static_cast<unsigned long long>(frames), realSeconds);
    } else {
        // Floored because %.0f rounds: 119 frames in 2 s is 59.5 and prints as 59, not 60.
        std::snprintf(line, sizeof line, "frame rate: %.0f frames per second (%llu frames in %.3f s of real time)",
                      std::floor(static_cast<double>(frames) / realSeconds), static_cast<unsigned long long>(frames),
                      realSeconds);
    }
    return line;
}
