#include "engine/audio/SdlAudioOutput.h"

#include <SDL2/SDL.h>

#include "engine/platform/Log.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("SDL audio unavailable: ") + SDL_GetError() + "; sound is off");
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        Log::Warning(std::string("SDL audio device not opened: ") + SDL_GetError() + "; sound is off");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(device, 0);
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, got.freq));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Submit(std::span<const float> stereoFrames) {
    const Uint32 limit = static_cast<Uint32>(m_rate / 5) * 2 * sizeof(float);
    if (SDL_GetQueuedAudioSize(m_device) > limit) return;
    SDL_QueueAudio(m_device, stereoFrames.data(), static_cast<Uint32>(stereoFrames.size_bytes()));
}

}  // namespace engine
