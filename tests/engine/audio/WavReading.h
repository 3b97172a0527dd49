/*
 * Turns a 16-bit stereo WAV file back into samples and measures how loud a stretch of them is, so
 * that tests can judge a file by its content. ReadWav gives the interleaved layout that Energy
 * relies on.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/WavFileOutput.h"

namespace engine::test {

// A written WAV file's samples, left and right interleaved, after checking its header.
inline std::vector<std::int16_t> ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto u32 = [&bytes](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
    };
    EXPECT_GE(bytes.size(), 44u);
    // The expectation above does not stop the function, so this return keeps the fixed offsets
    // below inside the data. A file that could not be opened reads as zero bytes and ends here
    // too.
    if (bytes.size() < 44) return {};
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(24), 44100u);
    EXPECT_EQ(bytes[22], 2) << "stereo";
    EXPECT_EQ(u32(4), bytes.size() - 8) << "the header counts what was written";
    EXPECT_EQ(u32(40), bytes.size() - 44);
    std::vector<std::int16_t> samples((bytes.size() - 44) / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Low byte first: 0x34 0x12 becomes 0x1234, and the cast turns 0xFFFF into -1.
        samples[i] = static_cast<std::int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8);
    }
    return samples;
}

// Root mean square of the left channel from `from` to `to` seconds, full scale 1.
inline double Energy(const std::vector<std::int16_t>& samples, double from, double to) {
    // Doubled only after truncation, so the index stays even and lands on a left sample.
    const auto first = static_cast<std::size_t>(std::max(from, 0.0) * WavFileOutput::kRate) * 2;
    const auto last = std::min(static_cast<std::size_t>(to * WavFileOutput::kRate) * 2, samples.size());
    double sum = 0.0;
    for (std::size_t i = first; i < last; i += 2) sum += static_cast<double>(samples[i]) * samples[i];
    // An empty or reversed span counts as silence instead of dividing by zero.
    return last > first ? std::sqrt(sum / static_cast<double>((last - first) / 2)) / 32768.0 : 0.0;
}

}  // namespace engine::test
