#include "engine/core/PoseVersion.h"

namespace engine {
namespace {

thread_local std::uint64_t t_version = 0;

}  // namespace

std::uint64_t PoseVersion::Current() { return t_version; }

void PoseVersion::Bump() { ++t_version; }

}  // namespace engine
