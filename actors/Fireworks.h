#pragma once

#include "engine/core/Component.h"

// One firework rocket of a fireworks group. The fuse, the launch and the burst come with the
// scene effects; for now the rocket keeps the state it was asked for.
class Fireworks : public engine::Component {
public:
    enum class State { Sleeping = 0, Ready = 1, Away = 2 };

    State m_state = State::Sleeping;

    // 1 lights the fuse: the rocket launches and bursts on its own timers.
    void UpdateState(int stateIndex) { m_state = static_cast<State>(stateIndex); }
};
