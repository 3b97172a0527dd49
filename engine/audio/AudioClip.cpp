/*
 * Holds interleaved samples trimmed to whole frames, and reads the first channel at a time in
 * seconds.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : m_name(std::move(name)), m_frequency(std::max(frequency, 1)), m_channels(std::max(channels, 1)), m_data(std::move(data)) {
    if (frequency < 1 || channels < 1) m_data.clear();
    // Drops an incomplete last frame: 7 samples in 2 channels become 6.
    m_data.resize(m_data.size() - m_data.size() % static_cast<std::size_t>(m_channels));
}

float AudioClip::SampleAt(float seconds) const {
    const float position = seconds * static_cast<float>(m_frequency);
    // Written as a negation so that NaN is refused along with negative times.
    if (!(position >= 0.0f)) return 0.0f;
    const auto first = static_cast<std::size_t>(position);
    const std::size_t frames = static_cast<std::size_t>(samples());
    if (first >= frames) return 0.0f;
    const float a = m_data[first * static_cast<std::size_t>(m_channels)];
    // The last frame blends towards 0, as nothing follows it.
    const float b = first + 1 < frames ? m_data[(first + 1) * static_cast<std::size_t>(m_channels)] : 0.0f;
    const float blend = position - static_cast<float>(first);
    return a + (b - a) * blend;
}

}  // namespace engine
