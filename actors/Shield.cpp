/*
 * Turns a blocked ball into an event and then a sound; the event is raised even when the hub or
 * its sound service is absent.
 */
#include "actors/Shield.h"

#include "actors/AudioManager.h"
#include "game/Game.h"

void Shield::Hit() {
    OnShieldHit(engine::EmptyEventArgs{});
    const Game* game = Game::instance.get();
    if (game && game->audioManager) game->audioManager->Play(game->audioManager->hitShield);
}

void Shield::OnShieldHit(const engine::EmptyEventArgs& e) { ShieldHit.Raise(this, e); }
