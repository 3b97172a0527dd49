/*
 * Drives the level's sounds from one table that pairs a field of the sound service with a template
 * name and a clip. Register turns each row into a template, and Wire loads each template back into
 * its field, so Register has to run first. Wire also sets up the looping music and wind, which are
 * sources in the scene and not templates.
 */
#include "content/SoundTemplates.h"

#include <cstddef>
#include <string>

#include "actors/AudioManager.h"
#include "actors/OneShotSound.h"
#include "engine/audio/AudioClips.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace {

// Instances of each sound kept for reuse: hits and shots play several a second.
constexpr std::size_t kPool = 16;

struct Sound {
    // A pointer to member names the slot without needing a service, so the table can be constant
    // and Wire can fill the slot of the instance it is given.
    const engine::Template* AudioManager::*field;
    const char* name;
    const char* clip;
};

constexpr Sound kSounds[] = {
    {&AudioManager::stingerWave, "stingerWave", "Stinger"},
    {&AudioManager::hitGlove, "hitGlove", "Splat"},
    {&AudioManager::hitEnemy, "hitEnemy", "Hit"},
    {&AudioManager::hitShield, "hitShield", "Block"},
    {&AudioManager::snowgunFire, "snowgunFire", "GunShot"},
    {&AudioManager::snowgunEmpty, "snowgunEmpty", "GunEmpty"},
    {&AudioManager::icegunFire, "icegunFire", "Freeze"},
    {&AudioManager::ammoNew, "ammoNew", "Reload"},
    {&AudioManager::pickupSpawn, "pickupSpawn", "Pickup"},
    {&AudioManager::pickupShield, "pickupShield", "ShieldUp"},
    {&AudioManager::pickupBlizzard, "pickupBlizzard", "Gust"},
    {&AudioManager::pickupHeart, "pickupHeart", "Heart"},
    {&AudioManager::applause, "applause", "Applause"},
    {&AudioManager::playerThrow, "playerThrow", "Throw"},
    {&AudioManager::gameOver, "gameOver", "GameOver"},
    {&AudioManager::tickingClock, "tickingClock", "Tick"},
    {&AudioManager::checkpointMove, "checkpointMove", "Move"},
    {&AudioManager::checkpointUnlock, "checkpointUnlock", "Unlock"},
    {&AudioManager::uiButton1, "uiButton1", "Click"},
};

// Register and Wire both take the path from here, so they cannot drift apart: the hitGlove row
// gives "Sounds/hitGlove", while its clip is "Splat".
std::string PathOf(const Sound& sound) { return std::string("Sounds/") + sound.name; }

engine::AudioSource& Source(engine::GameObject& root, const char* clip) {
    auto* source = root.AddComponent<engine::AudioSource>();
    source->SetClip(engine::AudioClips::Get(clip));
    return *source;
}

void OneShot(engine::GameObject& root, const Sound& sound) {
    Source(root, sound.clip).SetSpatialBlend(1.0f);
    // The exception is tied to the field, so renaming the row or its clip does not affect it.
    if (sound.field != &AudioManager::applause) root.AddComponent<OneShotSound>();
}

}  // namespace

void SoundTemplates::Register() {
    for (const Sound& sound : kSounds) {
        // The builder keeps a reference to its row beyond the loop, which holds because kSounds
        // lives as long as the program. A local table would leave it dangling.
        engine::Resources::Register(PathOf(sound), [&sound](engine::GameObject& root) { OneShot(root, sound); }, kPool);
    }
}

void SoundTemplates::Wire(AudioManager& audio) {
    engine::AudioSource& music = Source(audio.gameObject(), "Music");
    music.SetLoop(true);
    // Slow motion lowers the pitch from 1.1 and brings it back there.
    music.SetPitch(1.1f);
    // Just the clip is stored; no second source is made for it.
    audio.bossMusicClip = engine::AudioClips::Get("BossMusic");
    engine::GameObject* ambience = engine::GameObject::Create("Ambience", &audio.transform());
    Source(*ambience, "Wind").SetLoop(true);
    audio.ambience = ambience;
    for (const Sound& sound : kSounds) audio.*sound.field = engine::Resources::Load(PathOf(sound));
}
