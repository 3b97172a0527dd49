/*
 * Looks clips up in one program-wide cache and synthesises a missing one on demand.
 */
#include "engine/audio/AudioClips.h"

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/ProceduralClips.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

// The transparent std::less<> lets find take a string_view without building a string.
std::map<std::string, std::shared_ptr<AudioClip>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips;
    return clips;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClips::Get(std::string_view name) {
    auto& cache = Cache();
    if (const auto found = cache.find(name); found != cache.end()) return found->second;
    std::shared_ptr<AudioClip> made = ProceduralClips::Generate(name);
    if (!made) {
        Log::Warning("Audio clip '" + std::string(name) + "' not found");
        return nullptr;
    }
    // Only successes are kept, so a name that failed can still be registered later.
    cache.emplace(std::string(name), made);
    return made;
}

void AudioClips::Register(std::shared_ptr<AudioClip> clip) {
    if (clip) Cache()[clip->name()] = std::move(clip);
}

}  // namespace engine
