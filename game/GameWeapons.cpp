// The hub's grants: the guns, their ammunition and the power-ups that the pickups give.
#include "actors/AudioManager.h"
#include "actors/Gun.h"
#include "engine/core/Objects.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "player/PlayerController.h"

namespace {

// What every gun grant and the ammunition pickup give.
constexpr int kAmmoGrant = 30;

}  // namespace

// The gun is activated first because AddAmmo loads whichever gun is active when it is called. The
// other gun grants keep the same order.
void Game::NewSnowgun() {
    if (Player()) Player()->ActivateSnowGun();
    AddAmmo(kAmmoGrant);
}

// Activates the triple snow gun, whatever the method's name says.
void Game::NewDoubleSnowgun() {
    if (Player()) Player()->ActivateTripleSnowGun();
    AddAmmo(kAmmoGrant);
}

void Game::NewIcegun() {
    if (Player()) Player()->ActivateIceGun();
    AddAmmo(kAmmoGrant);
}

void Game::NewRocketgun() {
    if (Player()) Player()->ActivateRocketGun();
    AddAmmo(kAmmoGrant);
}

// Without a weapon in hand the rounds are dropped, but the sound still plays.
void Game::AddAmmo(int amount) {
    PlayerController* player = Player();
    if (player && player->HasWeapon() && player->ActiveGun()) player->ActiveGun()->AddAmmo(amount);
    AudioManager::Played(&AudioManager::ammoNew);
}

// In survival the player moves between checkpoints, so the effect starts at the player's heart
// text. Otherwise it starts at the hub.
engine::Vector3 Game::PowerUpPosition() const {
    const PlayerController* player = Player();
    if (survivalMode && player && player->hudHeartText) return player->hudHeartText->transform().position();
    return transform().position();
}

void Game::NewBlizzard() {
    if (m_blizzard) engine::Instantiate(*m_blizzard, PowerUpPosition(), transform().rotation());
}

void Game::NewLightning() {
    if (m_lightning) engine::Instantiate(*m_lightning, PowerUpPosition(), transform().rotation());
}

// Unlike the blizzard and the lightning, this appears at the hub in survival too.
void Game::NewDoggie() {
    if (m_doggie) engine::Instantiate(*m_doggie, transform().position(), transform().rotation());
}
