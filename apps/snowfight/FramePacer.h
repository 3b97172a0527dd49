#pragma once

#include <chrono>

// Holds a run to a ratio of game time to real time: Wait sleeps until the real time, on the
// steady clock, that the game time played so far should take. Running behind never sleeps.
class FramePacer {
public:
    explicit FramePacer(double speed) : m_speed(speed), m_start(std::chrono::steady_clock::now()) {}

    void Wait(double gameSeconds) const;

private:
    double m_speed;
    std::chrono::steady_clock::time_point m_start;
};
