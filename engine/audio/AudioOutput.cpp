/*
 * Picks the output device by name, and reads that name from the program's arguments. Create hands
 * back a device in every case, the null one when nothing else fits.
 */
#include "engine/audio/AudioOutput.h"

#include "engine/platform/Log.h"

#ifdef SNOWFIGHT_HAVE_SDL_AUDIO
#include "engine/audio/SdlAudioOutput.h"
#endif

namespace engine {

std::unique_ptr<AudioOutput> AudioOutput::Create(std::string_view name) {
    if (name.empty() || name == "null") return std::make_unique<NullAudioOutput>();
    if (name == "sdl") {
#ifdef SNOWFIGHT_HAVE_SDL_AUDIO
        // A failed Open falls through to the null device below.
        if (auto device = SdlAudioOutput::Open()) return device;
#else
        Log::Warning("Audio output 'sdl' is not in this build; sound is off");
#endif
        return std::make_unique<NullAudioOutput>();
    }
    Log::Warning("Unknown audio output '" + std::string(name) + "'; sound is off");
    return std::make_unique<NullAudioOutput>();
}

std::string AudioOutput::NameFromArguments(int argc, const char* const* argv) {
    constexpr std::string_view kOption = "--audio";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // The first match wins; a final "--audio" without a value is passed over.
        if (argument == kOption && i + 1 < argc) return argv[i + 1];
        if (argument.starts_with(kOption) && argument.size() > kOption.size() && argument[kOption.size()] == '=') {
            // "--audio=" yields an empty name, which Create takes as "null".
            return std::string(argument.substr(kOption.size() + 1));
        }
    }
    return "null";
}

}  // namespace engine
