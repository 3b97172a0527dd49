/*
 * Hands its one field to the engine's global clock at start.
 */
#include "game/TimeSetting.h"

#include "engine/time/Time.h"

void TimeSetting::Start() { engine::Time::SetTimeScale(timeSetting); }
