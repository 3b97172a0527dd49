#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"

// The level scene's sound service, reached as Game::audioManager. The music source, the boss
// music and the fades come with the audio facility; for now Play creates the sound object and
// the music operations only keep their last request.
class AudioManager : public engine::Component {
public:
    // One-shot sound objects (templates that play and remove themselves), set by the scene.
    const engine::Template* ambience = nullptr;
    const engine::Template* stingerWave = nullptr;
    const engine::Template* hitGlove = nullptr;
    const engine::Template* hitEnemy = nullptr;
    const engine::Template* hitShield = nullptr;
    const engine::Template* snowgunFire = nullptr;
    const engine::Template* snowgunEmpty = nullptr;
    const engine::Template* icegunFire = nullptr;
    const engine::Template* ammoNew = nullptr;
    const engine::Template* pickupSpawn = nullptr;
    const engine::Template* pickupShield = nullptr;
    const engine::Template* pickupBlizzard = nullptr;
    const engine::Template* pickupHeart = nullptr;
    const engine::Template* applause = nullptr;
    const engine::Template* playerThrow = nullptr;
    const engine::Template* gameOver = nullptr;
    const engine::Template* tickingClock = nullptr;
    const engine::Template* checkpointMove = nullptr;
    const engine::Template* checkpointUnlock = nullptr;
    const engine::Template* uiButton1 = nullptr;

    // Creates the sound object at the service's position; a null template plays nothing.
    void Play(const engine::Template* sound);
    // Creates the sound object at `position`; a null template plays nothing.
    void PlayAtPosition(const engine::Template* sound, const engine::Vector3& position);
    void BossMusic(bool enabled) { m_bossMusic = enabled; }
    // true: music down to `volume` of full; false: back to full. The caller starts the routine.
    engine::Routine FadeAdAudio(bool fadeOut, float volume);

    bool bossMusic() const { return m_bossMusic; }
    bool musicLowered() const { return m_musicLowered; }

private:
    bool m_bossMusic = false;
    bool m_musicLowered = false;
};
