#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The level scene's sound service, reached as Game::audioManager. It owns the music (its own
// object's audio source), switches between the normal and the boss music, fades the music down
// and back up, and plays the scene's one-shot sounds: templates whose audio source plays on
// creation and which remove themselves. The applause is the exception: one instance, made on
// the first applause, is kept and restarted. The music volume follows the saved music setting,
// applied at wake-up and again once the hub has loaded the saved record. Main thread only.
class AudioManager : public engine::Component {
public:
    // The music player; slow motion sets its pitch, the settings its volume.
    engine::Ref<engine::AudioSource> music;
    std::shared_ptr<engine::AudioClip> bossMusicClip;
    // The clip that `music` holds when the service wakes.
    std::shared_ptr<engine::AudioClip> defaultMusicClip;
    // The reused applause player, made on the first applause.
    engine::Ref<engine::AudioSource> applauseSource;

    // Sound objects, set by the scene. `ambience` is a looping scene object that the ads
    // reaction switches off while an ad shows; the others are one-shot templates.
    engine::Ref<engine::GameObject> ambience;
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

    // The fade's length, in game seconds.
    static constexpr float FadeDuration = 0.8f;

    // A new instance of the sound at the service's position, named "audio"; the applause
    // restarts its one source at volume 1 instead. A null template plays nothing.
    void Play(const engine::Template* sound);
    // Plays one of the sounds of the current hub's sound service, when there is one:
    // AudioManager::Played(&AudioManager::ammoNew).
    static void Played(const engine::Template* AudioManager::*sound);
    // As Play, at a world position (with the service's rotation).
    void PlayAtPosition(const engine::Template* sound, const engine::Vector3& position);
    // true: the boss clip replaces the default one; false: the default one comes back. Only a
    // real change restarts the music, from its beginning at volume 1.
    void BossMusic(bool enabled);
    // Fades the music from its volume now down toward `minVolume` (fadeOut; not in a boss
    // level, and the applause with it) or up toward 1, over FadeDuration game seconds, stopping
    // one step short of the end value. With music off in the saved record the music goes silent
    // at once. Fades are never cancelled; the caller runs the routine on its own object.
    engine::Routine FadeAdAudio(bool fadeOut, float minVolume);

    void Awake() override;
    void Start() override;

private:
    static bool MusicOn();
    void ApplyMusicSetting();
    void RestartApplause();
};
