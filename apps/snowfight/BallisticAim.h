#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector.h"

// How a thrown ball flies on the physics: one push of `force` for a single fixed step on a body
// of `mass`, then gravity and linear drag step by step, as the physics world integrates them
// (drag first, then forces, then the move).
struct ThrowModel {
    float force = 0.0f;
    float mass = 1.0f;
    float drag = 0.0f;
    engine::Vector3 gravity{0.0f, -9.81f, 0.0f};
    float step = 0.02f;  // the fixed step, in game seconds
    float ballRadius = 0.0f;
};

// Where to throw so that the ball meets a moving target: a few rounds of simulating the throw,
// measuring the miss where the ball passes the target, and moving the aim point by that miss.
class BallisticAim {
public:
    struct Solution {
        engine::Vector3 direction{0.0f, 0.0f, 1.0f};  // unit length
        float flightTime = 0.0f;
        float miss = 0.0f;  // metres between the ball and the target where they pass
    };

    explicit BallisticAim(const ThrowModel& model) : m_model(model) {}

    // The throw from `origin` that meets the target when the ball leaves `delay` seconds from
    // now; `flightTime` counts from the release. None when the target is out of reach.
    // `target(seconds)` is where the target will be so many seconds from now.
    template <class Motion>
    std::optional<Solution> Solve(const engine::Vector3& origin, const Motion& target, float delay) const;

    // The ball's places, one a fixed step, from `origin` over `seconds` of flight, into `path`
    // (cleared first, its storage kept).
    void Path(const engine::Vector3& origin, const engine::Vector3& direction, float seconds,
              std::vector<engine::Vector3>& path) const;

    const ThrowModel& model() const { return m_model; }

private:
    struct Pass {
        engine::Vector3 position{0.0f};
        float time = 0.0f;
        bool reached = false;
    };

    static constexpr int kRounds = 12;
    static constexpr float kGoodEnough = 0.02f;

    // Where the ball thrown along `direction` is when it has gone as far as `target` along the
    // ground; `reached` false when it does not get that far within the longest flight.
    Pass Fly(const engine::Vector3& origin, const engine::Vector3& direction, const engine::Vector3& target) const;

    ThrowModel m_model;
};

template <class Motion>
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
