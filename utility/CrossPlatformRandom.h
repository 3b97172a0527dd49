#pragma once

#include <cstdint>
#include <vector>

namespace Tolvane {

// A linear congruential generator with fixed constants: the same seed gives the same numbers on
// every device and in every build, which is what lets every player see the same generated names.
// Operations defined by another go through the virtual one, so a subclass that replaces
// Next(maxValue) changes all of them. No lock: one user at a time.
class CrossPlatformRandom {
public:
    static constexpr std::int32_t LCG_MULTIPLIER = 134775813;
    static constexpr std::int32_t LCG_INCREMENT = 1;

    // The state is the seed itself, negative seeds included.
    explicit CrossPlatformRandom(std::int32_t seed) : _seed(seed) {}
    // A state from a time-seeded platform generator: not reproducible.
    CrossPlatformRandom();
    virtual ~CrossPlatformRandom() = default;

    // Next() / 2147483647.0: at least 0 and below 1.
    virtual double Sample();
    // 0 to 2147483646.
    virtual std::int32_t Next();
    // 0 to maxValue - 1 (0 for 0 and 1); throws std::out_of_range for a negative maxValue, without
    // stepping.
    virtual std::int32_t Next(std::int32_t maxValue);
    // minValue to maxValue - 1, in wrapping 32-bit arithmetic; throws std::out_of_range when
    // maxValue is below minValue, or when the span overflows to a negative one.
    virtual std::int32_t Next(std::int32_t minValue, std::int32_t maxValue);
    // Every byte from index 0 up becomes Next(255): 0 to 254, one step each. Throws
    // std::invalid_argument for a null buffer.
    virtual void NextBytes(std::vector<std::uint8_t>* buffer);
    virtual double NextDouble();

    // One step; returns the new state.
    std::int32_t GetNext();

private:
    std::int32_t _seed;
};

}  // namespace Tolvane
