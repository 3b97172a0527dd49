// The hub's slow motion. The ramps, the hold and the music pitch come with slow motion.
#include "engine/time/Time.h"
#include "game/Game.h"

void Game::SlowmotionAbort() {
    isSlowmotion = false;
    engine::Time::SetTimeScale(1.0f);
}
