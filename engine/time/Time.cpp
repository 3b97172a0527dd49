/*
 * Writes straight to the running world's clock, bounding each value first: the scale to 0..100,
 * both steps to at least 0.0001.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void Time::SetTimeScale(float scale) { Now().timeScale = std::clamp(scale, 0.0f, 100.0f); }

void Time::SetFixedDeltaTime(float step) { Now().fixedDeltaTime = std::max(step, 0.0001f); }

void Time::SetMaximumDeltaTime(float seconds) { Now().maximumDeltaTime = std::max(seconds, 0.0001f); }

}  // namespace engine
