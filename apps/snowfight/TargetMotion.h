#pragma once

#include <variant>

#include "engine/math/Vector.h"

// Where something the autoplayer shoots at will be `seconds` from now: a place that stays, a
// runner that keeps its velocity and stops at its destination, or a ball on its arc. A value,
// taken from the scene in one frame.
struct TargetMotion {
    struct Still {
        engine::Vector3 at{0.0f};
        engine::Vector3 operator()(float) const { return at; }
    };
    struct Run {
        engine::Vector3 middle{0.0f};  // where it is now
        engine::Vector3 velocity{0.0f};
        float remaining = 0.0f;  // metres left to its destination
        float speed = 0.0f;      // the velocity's length, not zero
        engine::Vector3 operator()(float seconds) const;
    };
    struct Arc {
        engine::Vector3 from{0.0f};
        engine::Vector3 to{0.0f};
        float height = 0.0f;
        float now = 0.0f;  // the arc's parameter now, from 0 at its start to 1 at its end
        float duration = 0.0f;
        engine::Vector3 operator()(float seconds) const;
    };

    engine::Vector3 operator()(float seconds) const {
        return std::visit([seconds](const auto& way) { return way(seconds); }, way);
    }

    std::variant<Still, Run, Arc> way;
};
