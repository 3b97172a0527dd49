/*
 * Keeps one byte per world and component class, separately for each thread; a new entry starts at
 * 0.
 */
#include "engine/core/ContactDeafness.h"

#include <unordered_map>

namespace engine {
namespace {

using Classes = std::unordered_map<const std::type_info*, std::uint8_t>;

std::unordered_map<const World*, Classes>& Worlds() {
    thread_local std::unordered_map<const World*, Classes> worlds;
    return worlds;
}

}  // namespace

// The reference holds until Forget, as unordered_map does not move its elements when it grows.
std::uint8_t& ContactDeafness::Of(const World& world, const std::type_info& type) { return Worlds()[&world][&type]; }

void ContactDeafness::Forget(const World& world) { Worlds().erase(&world); }

}  // namespace engine
