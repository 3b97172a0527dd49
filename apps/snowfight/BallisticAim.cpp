#include "apps/snowfight/BallisticAim.h"

namespace {

constexpr float kLongestFlight = 4.0f;

engine::Vector3 Ground(engine::Vector3 v) {
    v.y = 0.0f;
    return v;
}

// x, y, z and a spare lane, worked on at once. Each lane's arithmetic is the scalar one, so the
// flight comes out the same to the bit, in a third of the instructions.
using Lanes = float __attribute__((vector_size(16)));

Lanes ToLanes(const engine::Vector3& v) { return Lanes{v.x, v.y, v.z, 0.0f}; }
engine::Vector3 FromLanes(const Lanes& v) { return {v[0], v[1], v[2]}; }

// The ball in flight, advanced one fixed step at a time.
struct Flight {
    Flight(const ThrowModel& model, const engine::Vector3& origin, const engine::Vector3& direction)
        : step(model.step), keep(1.0f / (1.0f + model.drag * model.step)), fall(ToLanes(model.gravity * model.step)),
          position(ToLanes(origin)), velocity(ToLanes(direction * (model.force / model.mass * model.step))) {}

    void Advance() {
        velocity = velocity * keep + fall;
        position += velocity * step;
    }

    float step;
    float keep;
    Lanes fall;  // what gravity adds to the velocity in a step
    Lanes position;
    Lanes velocity;
};

// How far `offset` reaches along a heading on the ground: the dot product without its height
// term, which is zero on the ground.
float Along(const Lanes& offset, const Lanes& heading) {
    const Lanes product = offset * heading;
    return product[0] + product[2];
}

}  // namespace

void BallisticAim::Path(const engine::Vector3& origin, const engine::Vector3& direction, float seconds,
                        std::vector<engine::Vector3>& path) const {
    Flight flight(m_model, origin, direction);
    path.assign(1, origin);
    for (float time = 0.0f; time < seconds; time += m_model.step) {
        flight.Advance();
        path.push_back(FromLanes(flight.position));
    }
}

BallisticAim::Pass BallisticAim::Fly(const engine::Vector3& origin, const engine::Vector3& direction,
                                     const engine::Vector3& target) const {
    const engine::Vector3 along = Ground(target - origin);
    const float distance = glm::length(along);
    const engine::Vector3 heading = distance > 0.0f ? along / distance : engine::Vector3(0.0f);
    Flight flight(m_model, origin, direction);
    const Lanes start = ToLanes(origin);
    const Lanes ahead = ToLanes(heading);
    Pass pass;
    float from = 0.0f;  // how far along the heading the ball was before this step
    for (float time = 0.0f; time < kLongestFlight; time += m_model.step) {
        const Lanes before = flight.position;
        flight.Advance();
        const float to = Along(flight.position - start, ahead);
        if (to >= distance) {
            const float t = to > from ? (distance - from) / (to - from) : 1.0f;
            pass.position = FromLanes(before + (flight.position - before) * t);
            pass.time = time + t * m_model.step;
            pass.reached = true;
            return pass;
        }
        from = to;
    }
    return pass;
}
