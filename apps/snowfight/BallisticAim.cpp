#include "apps/snowfight/BallisticAim.h"

namespace {

constexpr float kLongestFlight = 4.0f;

engine::Vector3 Ground(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

// The ball in flight, advanced one fixed step at a time.
struct Flight {
    Flight(const ThrowModel& model, const engine::Vector3& origin, const engine::Vector3& direction)
        : step(model.step), keep(1.0f / (1.0f + model.drag * model.step)), fall(model.gravity * model.step),
          position(origin), velocity(direction * (model.force / model.mass * model.step)) {}

    void Advance() {
        velocity = velocity * keep + fall;
        position += velocity * step;
    }

    float step;
    float keep;
    engine::Vector3 fall;  // what gravity adds to the velocity in a step
    engine::Vector3 position;
    engine::Vector3 velocity;
};

// How far `offset` reaches along a heading on the ground: the dot product without its height
// term, which is zero on the ground.
float Along(const engine::Vector3& offset, const engine::Vector3& heading) {
    return offset.x * heading.x + offset.z * heading.z;
}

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
    float from = 0.0f;  // how far along the heading the ball was before this step
    for (float time = 0.0f; time < kLongestFlight; time += m_model.step) {
        const engine::Vector3 before = flight.position;
        flight.Advance();
        const float to = Along(flight.position - origin, heading);
        if (to >= distance) {
            const float t = to > from ? (distance - from) / (to - from) : 1.0f;
            pass.position = before + (flight.position - before) * t;
            pass.time = time + t * m_model.step;
            pass.reached = true;
            return pass;
        }
        from = to;
    }
    return pass;
}
