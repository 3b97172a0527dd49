#include "engine/time/Time.h"

#include <algorithm>
#include <cassert>

#include "engine/time/Clock.h"

namespace engine {

namespace {
Clock& Now() {
    Clock* clock = Clock::Current();
    assert(clock && "Time read without a running world");
    return *clock;
}
}  // namespace

float Time::deltaTime() { return Now().inFixedStep ? Now().fixedDeltaTime : Now().deltaTime; }
float Time::unscaledDeltaTime() { return Now().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Now().inFixedStep ? Now().fixedTime : Now().time); }
float Time::unscaledTime() { return static_cast<float>(Now().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Now().realtimeSinceStartup); }
float Time::timeSinceLevelLoad() { return static_cast<float>(Now().time - Now().levelLoadTime); }
float Time::fixedDeltaTime() { return Now().fixedDeltaTime; }
float Time::fixedTime() { return static_cast<float>(Now().fixedTime); }
float Time::timeScale() { return Now().timeScale; }
float Time::maximumDeltaTime() { return Now().maximumDeltaTime; }
std::uint64_t Time::frameCount() { return Now().frameCount; }

void Time::SetTimeScale(float scale) { Now().timeScale = std::clamp(scale, 0.0f, 100.0f); }

void Time::SetFixedDeltaTime(float step) { Now().fixedDeltaTime = std::max(step, 0.0001f); }

void Time::SetMaximumDeltaTime(float seconds) { Now().maximumDeltaTime = std::max(seconds, 0.0001f); }

}  // namespace engine
