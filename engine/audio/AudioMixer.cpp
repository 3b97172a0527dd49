/*
 * Turns the voices of the registered sources into one stereo buffer per frame for the output
 * device. Run first mixes each source from its present time and then advances it, so the samples
 * heard are those the clock is about to pass. Sources and listeners are held as raw pointers and
 * must be removed before they die.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/time/Time.h"

namespace engine {

// Starting on the null device keeps m_output non-null, which Run and output() rely on.
AudioMixer::AudioMixer(World&) : m_output(std::make_unique<NullAudioOutput>()) {}

// Defined here because the header only declares AudioOutput, and unique_ptr needs the full type to
// delete it.
AudioMixer::~AudioMixer() = default;

void AudioMixer::OnAfterLateUpdate() { Run(Time::unscaledDeltaTime()); }

void AudioMixer::Run(float realSeconds) {
    if (m_output->sampleRate() > 0) Mix(realSeconds);
    for (AudioSource* source : m_sources) source->Advance(realSeconds);
}

void AudioMixer::UseOutput(std::unique_ptr<AudioOutput> output) {
    m_output = output ? std::move(output) : std::make_unique<NullAudioOutput>();
    // The carried fraction counts frames at the old device's rate, so it means nothing to the new
    // one.
    m_frameDebt = 0.0;
}

void AudioMixer::SetMasterVolume(float volume) { m_masterVolume = std::clamp(volume, 0.0f, 1.0f); }

void AudioMixer::Add(AudioSource& source) {
    // A source listed twice would be mixed twice and advance at double speed.
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) m_sources.push_back(&source);
}

void AudioMixer::Remove(AudioSource& source) { std::erase(m_sources, &source); }

void AudioMixer::AddListener(AudioListener& listener) {
    // Removing first moves a listener that is already listed to the back, where listener() looks.
    RemoveListener(listener);
    m_listeners.push_back(&listener);
}

void AudioMixer::RemoveListener(AudioListener& listener) { std::erase(m_listeners, &listener); }

AudioListener* AudioMixer::listener() const { return m_listeners.empty() ? nullptr : m_listeners.back(); }

void AudioMixer::Mix(float realSeconds) {
    const double rate = m_output->sampleRate();
    // The carry keeps sound and clock together: at 44100 Hz, frames of 0.0167 s are worth 736.47
    // samples each, so three mixes give 736, 736 and 737.
    m_frameDebt += static_cast<double>(realSeconds) * rate;
    const auto frames = static_cast<std::size_t>(m_frameDebt);
    m_frameDebt -= static_cast<double>(frames);
    if (frames == 0) return;
    m_buffer.assign(frames * 2, 0.0f);
    for (const AudioSource* source : m_sources) {
        const float gain = GainOf(*source);
        const float pan = PanOf(*source);
        // Only the far ear is lowered: pan 1 gives left 0.4 and right 1 times the gain, pan -0.5
        // gives left 1 and right 0.7.
        const float left = gain * (1.0f - kPanDepth * std::max(pan, 0.0f));
        const float right = gain * (1.0f - kPanDepth * std::max(-pan, 0.0f));
        const float step = static_cast<float>(1.0 / rate) * std::max(source->pitch(), 0.0f);
        for (const AudioVoice& voice : source->Voices()) {
            const float length = voice.clip->length();
            for (std::size_t i = 0; i < frames; ++i) {
                float at = voice.time + step * static_cast<float>(i);
                // Only loops wrap; a clip that ends within this buffer reads as 0 from SampleAt.
                if (voice.loop && length > 0.0f) at = std::fmod(at, length);
                const float sample = voice.clip->SampleAt(at) * voice.volume;
                m_buffer[i * 2] += sample * left;
                m_buffer[i * 2 + 1] += sample * right;
            }
        }
    }
    // Voices add up, so several loud ones can pass full scale.
    for (float& sample : m_buffer) sample = std::clamp(sample, -1.0f, 1.0f);
    m_output->Submit(m_buffer);
}

// -1 straight to the listener's left, 1 to its right, scaled by the spatial blend; 0 for a source
// at the listener or without one.
float AudioMixer::PanOf(const AudioSource& source) const {
    const AudioListener* ear = listener();
    if (!ear || source.spatialBlend() <= 0.0f) return 0.0f;
    const Vector3 toSource = source.transform().position() - ear->transform().position();
    const float distance = glm::length(toSource);
    if (distance < 1e-4f) return 0.0f;
    return source.spatialBlend() * glm::dot(toSource / distance, glm::normalize(ear->transform().right()));
}

// Positional sources fade as minDistance / distance up to maxDistance, blended by spatialBlend.
float AudioMixer::GainOf(const AudioSource& source) const {
    const AudioListener* ear = listener();
    float attenuation = 1.0f;
    if (ear && source.spatialBlend() > 0.0f) {
        const float distance = Vec3::Distance(ear->transform().position(), source.transform().position());
        // With minDistance 1 and maxDistance 500, a distance of 0.5 gives 1, 4 gives 0.25, and
        // anything beyond 500 stays at 0.002. The small floor avoids dividing by zero.
        const float clamped = std::clamp(distance, std::max(source.minDistance(), 1e-3f), std::max(source.maxDistance(), 1e-3f));
        attenuation = std::min(1.0f, source.minDistance() / clamped);
    }
    return m_masterVolume * Mathf::Lerp(1.0f, attenuation, source.spatialBlend());
}

}  // namespace engine
