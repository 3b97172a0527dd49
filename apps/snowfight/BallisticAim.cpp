#include "apps/snowfight/BallisticAim.h"

namespace {

constexpr int kRounds = 12;
constexpr float kLongestFlight = 4.0f;
constexpr float kGoodEnough = 0.02f;

engine::Vector3 Ground(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

// The ball in flight, advanced one fixed step at a time.
struct Flight {
    Flight(const ThrowModel& model, const engine::Vector3& origin, const engine::Vector3& direction)
        : model(model), keep(1.0f / (1.0f + model.drag * model.step)), position(origin),
          velocity(direction * (model.force / model.mass * model.step)) {}

    void Advance() {
        velocity = velocity * keep + model.gravity * model.step;
        position += velocity * model.step;
    }

    const ThrowModel& model;
    float keep;
    engine::Vector3 position;
    engine::Vector3 velocity;
};

}  // namespace

std::vector<engine::Vector3> BallisticAim::Path(const engine::Vector3& origin, const engine::Vector3& direction,
                                               float seconds) const {
    Flight flight(m_model, origin, direction);
    std::vector<engine::Vector3> path{origin};
    for (float time = 0.0f; time < seconds; time += m_model.step) {
        flight.Advance();
        path.push_back(flight.position);
    }
    return path;
}

BallisticAim::Pass BallisticAim::Fly(const engine::Vector3& origin, const engine::Vector3& direction,
                                     const engine::Vector3& target) const {
    const engine::Vector3 along = Ground(target - origin);
    const float distance = glm::length(along);
    const engine::Vector3 heading = distance > 0.0f ? along / distance : engine::Vector3(0.0f);
    Flight flight(m_model, origin, direction);
    Pass pass;
    for (float time = 0.0f; time < kLongestFlight; time += m_model.step) {
        const engine::Vector3 before = flight.position;
        flight.Advance();
        const float from = glm::dot(Ground(before - origin), heading);
        const float to = glm::dot(Ground(flight.position - origin), heading);
        if (to >= distance) {
            const float t = to > from ? (distance - from) / (to - from) : 1.0f;
            pass.position = before + (flight.position - before) * t;
            pass.time = time + t * m_model.step;
            pass.reached = true;
            return pass;
        }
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
