#pragma once

// A string hash that never changes between builds, platforms or versions, for values that are
// stored or sent (saved records, seeds drawn from names). FNV-1a, 32 bits, over the UTF-8 bytes.
// Frozen: changing it breaks stored data.

#include <cstdint>
#include <string_view>

namespace engine {

uint32_t StableHash32(std::string_view utf8);

}  // namespace engine
