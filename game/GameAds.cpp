// The hub's reaction to the ads. The sound, analytics and the reward wheel come with the ads.
#include "game/Game.h"

void Game::AdsService_StatusChanged(const void*, const AdStatusChangedEventArgs&) {}
