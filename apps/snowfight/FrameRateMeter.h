#pragma once

#include <chrono>
#include <cstdint>
#include <string>

// The frame rate a run reaches in real time: frames stepped over the steady clock's seconds
// between Start and the report. Main thread only.
class FrameRateMeter {
public:
    // Starts counting from the world's frame count now.
    void Start(std::uint64_t frameCount);
    // The line the program prints for the frames stepped since Start.
    std::string Report(std::uint64_t frameCount) const;

    static std::string Describe(std::uint64_t frames, double realSeconds);

private:
    std::uint64_t m_startFrame = 0;
    std::chrono::steady_clock::time_point m_start;
};
