/*
 * Computes where a runner or a ball will be a given time ahead; past its end each stays at its end
 * point.
 */
#include "apps/snowfight/TargetMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

engine::Vector3 TargetMotion::Run::operator()(float seconds) const {
    // With 3 metres left at 2 metres a second, the runner stops after 1.5 seconds.
    return middle + velocity * (std::min(speed * seconds, remaining) / speed);
}

engine::Vector3 TargetMotion::Arc::operator()(float seconds) const {
    const float t = std::clamp(now + seconds / duration, 0.0f, 1.0f);
    return from + (to - from) * t + engine::Vector3(0.0f, std::sin(t * engine::Mathf::PI) * height, 0.0f);
}
