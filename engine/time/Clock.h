#pragma once

#include <cstdint>

namespace engine {

// Every time value of one world. Game time (`time`, `deltaTime`) is scaled by `timeScale`; the
// unscaled and real values are not. Times are kept in double so long sessions keep exact sums.
struct Clock {
    double time = 0.0;
    double unscaledTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double fixedTime = 0.0;
    double levelLoadTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    bool inFixedStep = false;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;

    // The clock of the world that is running now; null when no world exists. Inline: every
    // read of Time goes through it.
    static Clock* Current() { return s_current; }
    static void SetCurrent(Clock* clock) { s_current = clock; }

private:
    static constinit inline Clock* s_current = nullptr;
};

}  // namespace engine
