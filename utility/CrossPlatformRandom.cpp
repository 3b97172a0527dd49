/*
 * Steps a 32-bit state by one multiplication and addition, then scales that state to the range
 * asked for. The other draws reach GetNext through Next(maxValue), so each number costs one step.
 * The state is all that carries over between calls, so the same seed repeats its results only if
 * the calls come in the same order.
 */
#include "utility/CrossPlatformRandom.h"

#include <chrono>
#include <random>
#include <stdexcept>

namespace Tolvane {

CrossPlatformRandom::CrossPlatformRandom() {
    std::mt19937 platform(static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    _seed = std::uniform_int_distribution<std::int32_t>(0, 2147483646)(platform);
}

std::int32_t CrossPlatformRandom::GetNext() {
    // Unsigned arithmetic wraps modulo 2^32 where signed overflow would be undefined.
    const std::uint32_t state = static_cast<std::uint32_t>(_seed) * static_cast<std::uint32_t>(LCG_MULTIPLIER) +
                                static_cast<std::uint32_t>(LCG_INCREMENT);
    _seed = static_cast<std::int32_t>(state);
    return _seed;
}

std::int32_t CrossPlatformRandom::Next(std::int32_t maxValue) {
    if (maxValue < 0) throw std::out_of_range("maxValue is less than zero.");
    const auto state = static_cast<std::uint32_t>(GetNext());
    // Keeps the high 32 bits of the 64-bit product, which scales the state to the range: state
    // 2147483648 with maxValue 10 gives 5. Reading the state as unsigned keeps the result from
    // going negative. A maxValue of 0 gives 0 but has still used a step.
    return static_cast<std::int32_t>((std::uint64_t{state} * static_cast<std::uint64_t>(maxValue)) >> 32);
}

std::int32_t CrossPlatformRandom::Next() { return Next(2147483647); }

std::int32_t CrossPlatformRandom::Next(std::int32_t minValue, std::int32_t maxValue) {
    if (maxValue < minValue) throw std::out_of_range("minValue is greater than maxValue.");
    // Subtracting as unsigned avoids signed overflow: -5 to 5 gives 10, while -2000000000 to
    // 2000000000 wraps to -294967296, which Next(span) refuses.
    const auto span = static_cast<std::int32_t>(static_cast<std::uint32_t>(maxValue) - static_cast<std::uint32_t>(minValue));
    const auto offset = static_cast<std::uint32_t>(Next(span));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(minValue) + offset);
}

void CrossPlatformRandom::NextBytes(std::vector<std::uint8_t>* buffer) {
    if (buffer == nullptr) throw std::invalid_argument("buffer is null.");
    for (std::uint8_t& byte : *buffer) byte = static_cast<std::uint8_t>(Next(255));
}

double CrossPlatformRandom::Sample() { return Next() / 2147483647.0; }

double CrossPlatformRandom::NextDouble() { return Sample(); }

}  // namespace Tolvane
