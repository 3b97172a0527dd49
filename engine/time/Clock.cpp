/*
 * Keeps one process-wide clock pointer, null until SetCurrent is called.
 */
#include "engine/time/Clock.h"

namespace engine {

namespace {
Clock* g_current = nullptr;
}

Clock* Clock::Current() { return g_current; }

void Clock::SetCurrent(Clock* clock) { g_current = clock; }

}  // namespace engine
