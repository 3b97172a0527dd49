#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace engine {

class AudioClip;

// The game's sounds, synthesised in code so that it needs no sound files: short effects
// ("Throw", "Hit", "Splat", "Pickup", "Explosion", "Applause", "Teleport", "Freeze", "Shatter",
// "Click", "Stinger", "Block", "GunShot", "GunEmpty", "Reload", "ShieldUp", "Gust", "Heart",
// "GameOver", "Tick", "Move", "Unlock"), a wind loop ("Wind") and two music loops ("Music",
// "BossMusic"). Mono, 22050 Hz; the same name always
// gives the same samples.
class ProceduralClips {
public:
    static constexpr int kFrequency = 22050;

    static std::span<const std::string_view> names();
    // A new clip, or null for a name not in names().
    static std::shared_ptr<AudioClip> Generate(std::string_view name);
};

}  // namespace engine
