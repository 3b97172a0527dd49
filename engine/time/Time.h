#pragma once

#include <cassert>
#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

// Read-only view of the running world's clock, as game code expects it. Inside a fixed step
// `deltaTime` is the fixed step and `time` the fixed-step time. Main thread only. The reads are
// inline: frame code asks for them many times a frame.
class Time {
public:
    static float deltaTime() { return Now().inFixedStep ? Now().fixedDeltaTime : Now().deltaTime; }
    static float unscaledDeltaTime() { return Now().unscaledDeltaTime; }
    static float time() { return static_cast<float>(Now().inFixedStep ? Now().fixedTime : Now().time); }
    static float unscaledTime() { return static_cast<float>(Now().unscaledTime); }
    static float realtimeSinceStartup() { return static_cast<float>(Now().realtimeSinceStartup); }
    static float timeSinceLevelLoad() { return static_cast<float>(Now().time - Now().levelLoadTime); }
    static float fixedDeltaTime() { return Now().fixedDeltaTime; }
    static float fixedTime() { return static_cast<float>(Now().fixedTime); }
    static float timeScale() { return Now().timeScale; }
    static float maximumDeltaTime() { return Now().maximumDeltaTime; }
    static std::uint64_t frameCount() { return Now().frameCount; }

    // 0 freezes game time: no fixed steps, no game-time waits, no delayed calls.
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float step);
    static void SetMaximumDeltaTime(float seconds);

private:
    static Clock& Now() {
        Clock* clock = Clock::Current();
        assert(clock && "Time read without a running world");
        return *clock;
    }
};

}  // namespace engine
