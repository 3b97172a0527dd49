/*
 * Takes the real time at creation and, on request, logs the time passed since as hours, minutes
 * and seconds.
 */
#include "game/StartupTimer.h"

#include <cstdio>
#include <string>

#include "engine/platform/Log.h"
#include "engine/time/Time.h"

void StartupTimer::Awake() { _stopwatch = engine::Time::realtimeSinceStartup(); }

void StartupTimer::Stop() {
    const double elapsed = engine::Time::realtimeSinceStartup() - _stopwatch;
    const int minutes = static_cast<int>(elapsed / 60.0);
    char text[32];
    // An elapsed 3725.5 s holds 62 whole minutes, so it prints 01:02:05.5000.
    std::snprintf(text, sizeof text, "%02d:%02d:%07.4f", minutes / 60, minutes % 60, elapsed - minutes * 60.0);
    engine::Log::Warning(std::string("STARTUP : ") + text);
}
