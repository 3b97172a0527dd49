/*
 * Holds one process-wide counter that starts at 1; Bump adds one atomically, without ordering
 * other memory.
 */
#include "engine/core/ActivationVersion.h"

#include <atomic>

namespace engine {
namespace {

std::atomic<std::uint64_t> g_version{1};

}  // namespace

std::uint64_t ActivationVersion::Current() { return g_version.load(std::memory_order_relaxed); }

void ActivationVersion::Bump() { g_version.fetch_add(1, std::memory_order_relaxed); }

}  // namespace engine
