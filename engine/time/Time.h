#pragma once

#include <cstdint>

namespace engine {

// Read-only view of the running world's clock, as game code expects it. Inside a fixed step
// `deltaTime` is the fixed step and `time` the fixed-step time. Main thread only.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeSinceLevelLoad();
    static float fixedDeltaTime();
    static float fixedTime();
    static float timeScale();
    static float maximumDeltaTime();
    static std::uint64_t frameCount();

    // 0 freezes game time: no fixed steps, no game-time waits, no delayed calls.
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float seconds);
};

}  // namespace engine
