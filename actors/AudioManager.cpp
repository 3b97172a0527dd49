/*
 * Keeps the music source in step with the saved setting and turns sound templates into scene
 * instances. Played finds the hub's current manager and ends, through Play, in PlayAtPosition,
 * where the applause branches off to its one kept source. Awake has to store the default clip
 * before BossMusic runs, because comparing against that clip is how BossMusic knows which music is
 * loaded.
 */
#include "actors/AudioManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/SpawnManager.h"

// Without a hub there is no saved setting to read, and the music counts as on.
bool AudioManager::MusicOn() {
    const Game* game = Game::instance.get();
    return !game || game->Data.musicState;
}

void AudioManager::Awake() {
    music = GetComponent<engine::AudioSource>();
    if (music) defaultMusicClip = music->clip();
    ApplyMusicSetting();
}

// The hub reads the saved record in its own start step, which runs before this one.
void AudioManager::Start() { ApplyMusicSetting(); }

void AudioManager::ApplyMusicSetting() {
    if (music) music->SetVolume(MusicOn() ? 1.0f : 0.0f);
}

void AudioManager::Play(const engine::Template* sound) { PlayAtPosition(sound, transform().position()); }

// The pointer to member is resolved against the hub's manager at the moment of the call, so
// callers need not hold a manager; without one nothing plays.
void AudioManager::Played(const engine::Template* AudioManager::*sound) {
    const Game* game = Game::instance.get();
    if (game && game->audioManager) game->audioManager->Play(game->audioManager.get()->*sound);
}

void AudioManager::PlayAtPosition(const engine::Template* sound, const engine::Vector3& position) {
    if (!sound) return;
    // Compared by address: only the very template held in `applause` takes this path, and the
    // given position is then ignored.
    if (sound == applause) {
        RestartApplause();
        return;
    }
    engine::GameObject* instance = engine::Instantiate(*sound, position, transform().rotation());
    instance->SetName("audio");
}

// Applause comes at every level end and game over; one source restarted keeps them from piling up.
void AudioManager::RestartApplause() {
    // The Ref also reads null once its object is destroyed, so the next applause makes a new
    // source.
    if (!applauseSource) {
        engine::GameObject* instance = engine::Instantiate(*applause, transform().position(), transform().rotation());
        applauseSource = instance->GetComponent<engine::AudioSource>();
        if (!applauseSource) return;
    }
    // An earlier fade-out may have left the kept source quieter.
    applauseSource->SetVolume(1.0f);
    applauseSource->Play();
}

void AudioManager::BossMusic(bool enabled) {
    if (!music) return;
    const bool holdsDefault = music->clip() == defaultMusicClip;
    // With the default clip loaded, enabled = false compares true == true and returns; enabled =
    // true compares true == false and goes on to swap.
    if (holdsDefault == !enabled) return;
    music->Stop();
    music->SetClip(enabled ? bossMusicClip : defaultMusicClip);
    music->SetVolume(1.0f);
    music->Play();
}

engine::Routine AudioManager::FadeAdAudio(bool fadeOut, float minVolume) {
    float timer = 0.0f;
    const float currentVolume = music ? music->volume() : 0.0f;
    if (!MusicOn()) {
        if (music) music->SetVolume(0.0f);
        co_await engine::NextFrame();
        co_return;
    }
    while (timer < FadeDuration) {
        const float t = timer / FadeDuration;
        if (fadeOut) {
            // Looked up again on each pass, since the hub, spawner or wave may change while the
            // routine is suspended.
            const Game* game = Game::instance.get();
            SpawnManager* spawner = game ? game->spawnManager.get() : nullptr;
            const SpawnManager::Wave* wave = spawner ? spawner->currentWave() : nullptr;
            // At timer 0.2, t is 0.25; with minVolume 0.2 the volume is Lerp(0.2, 1, 0.75) = 0.8.
            const float volume = engine::Mathf::Lerp(minVolume, 1.0f, 1.0f - t);
            if (music && !(wave && wave->isBossLevel)) music->SetVolume(volume);
            if (applauseSource) applauseSource->SetVolume(volume);
        } else if (music) {
            music->SetVolume(engine::Mathf::Lerp(currentVolume, 1.0f, t));
        }
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    co_await engine::NextFrame();
}
