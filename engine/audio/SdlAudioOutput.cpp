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
    return std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput(device, got.freq, got.samples));
}

SdlAudioOutput::~SdlAudioOutput() {
    SDL_CloseAudioDevice(m_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::Submit(std::span<const float> stereoFrames) {
    constexpr Uint32 kFrameBytes = 2 * sizeof(float);
    const Uint32 queued = SDL_GetQueuedAudioSize(m_device);
    if (queued > static_cast<Uint32>(m_rate / 5) * kFrameBytes) return;
    // The device takes a whole period at a time while the game hands over one frame's worth:
    // a queue that runs dry plays the rest of a period as a gap, so it starts (and restarts
    // after a stall) two periods ahead.
    if (queued == 0) {
        m_silence.assign(static_cast<std::size_t>(m_period) * 2 * 2, 0.0f);
        SDL_QueueAudio(m_device, m_silence.data(), static_cast<Uint32>(m_silence.size() * sizeof(float)));
    }
    SDL_QueueAudio(m_device, stereoFrames.data(), static_cast<Uint32>(stereoFrames.size_bytes()));
}

}  // namespace engine
