/*
 * A counter kept per thread: one function reads it, the other increments it.
 */
#include "engine/core/PoseVersion.h"

namespace engine {
namespace {

thread_local std::uint64_t t_version = 0;

}  // namespace

std::uint64_t PoseVersion::Current() { return t_version; }

std::uint64_t PoseVersion::Bump() { return ++t_version; }

}  // namespace engine
