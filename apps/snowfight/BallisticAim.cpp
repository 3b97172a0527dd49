#include "apps/snowfight/BallisticAim.h"

#include <cmath>

namespace {

constexpr int kRounds = 12;
constexpr float kLongestFlight = 4.0f;
constexpr float kGoodEnough = 0.02f;

engine::Vector3 Ground(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

BallisticAim::Pass BallisticAim::Fly(const engine::Vector3& origin, const engine::Vector3& direction,
                                     const engine::Vector3& target) const {
    const float h = m_model.step;
    const float keep = 1.0f / (1.0f + m_model.drag * h);
    const engine::Vector3 along = Ground(target - origin);
    const float distance = glm::length(along);
    const engine::Vector3 heading = distance > 0.0f ? along / distance : engine::Vector3(0.0f);
    engine::Vector3 velocity = direction * (m_model.force / m_model.mass * h);
    engine::Vector3 position = origin;
    Pass pass;
    for (float time = 0.0f; time < kLongestFlight; time += h) {
        velocity = velocity * keep + m_model.gravity * h;
        const engine::Vector3 next = position + velocity * h;
        const float before = glm::dot(Ground(position - origin), heading);
        const float after = glm::dot(Ground(next - origin), heading);
        if (after >= distance) {
            const float t = after > before ? (distance - before) / (after - before) : 1.0f;
            pass.position = position + (next - position) * t;
            pass.time = time + t * h;
            pass.reached = true;
            return pass;
        }
        position = next;
    }
    return pass;
}

std::optional<BallisticAim::Solution> BallisticAim::Solve(const engine::Vector3& origin, const Motion& target,
                                                          float delay) const {
    engine::Vector3 aimPoint = target(delay);
    Solution solution;
    for (int round = 0; round < kRounds; ++round) {
        const engine::Vector3 toAim = aimPoint - origin;
        if (glm::length(toAim) <= 0.0f) return std::nullopt;
        solution.direction = glm::normalize(toAim);
        const engine::Vector3 meet = target(delay + solution.flightTime);
        const Pass pass = Fly(origin, solution.direction, meet);
        if (!pass.reached) return std::nullopt;
        const engine::Vector3 miss = meet - pass.position;
        solution.miss = glm::length(miss);
        solution.flightTime = pass.time;
        if (solution.miss < kGoodEnough) return solution;
        aimPoint += miss;
    }
    return solution;
}
