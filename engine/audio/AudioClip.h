#pragma once

#include <string>
#include <vector>

namespace engine {

// A sound held in memory as float samples in [-1,1], channels interleaved. Clips are assets,
// shared through std::shared_ptr and never changed after creation.
class AudioClip {
public:
    // An empty `data`, a frequency below 1 or fewer than 1 channel give a silent clip of length 0.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> data);

    const std::string& name() const { return m_name; }
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    // Sample frames (one sample per channel each).
    int samples() const { return static_cast<int>(m_data.size()) / m_channels; }
    // Seconds at pitch 1.
    float length() const { return static_cast<float>(samples()) / static_cast<float>(m_frequency); }
    // The first channel's value at `seconds`, interpolated; 0 outside the clip.
    float SampleAt(float seconds) const;
    const std::vector<float>& data() const { return m_data; }

private:
    std::string m_name;
    int m_frequency;
    int m_channels;
    std::vector<float> m_data;
};

}  // namespace engine
