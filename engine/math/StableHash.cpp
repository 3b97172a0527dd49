/*
 * Hashes the bytes as unsigned, so the signedness of char cannot alter the result.
 */
#include "engine/math/StableHash.h"

namespace engine {

uint32_t StableHash32(std::string_view utf8) {
    uint32_t hash = 2166136261u;
    for (const char c : utf8) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace engine
