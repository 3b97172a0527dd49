#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"

class Enemy;

// A power-up that strikes most of the enemies present when it appears: each live enemy is
// chosen with m_deathProbability, and the chosen ones take 50 damage one after another, the first
// deathTimerStart game seconds after the power-up appears. The object stays after its work;
// its template removes it. Main thread only.
class Blizzard : public engine::Component {
public:
    static constexpr int StrikeDamage = 50;

    float m_deathProbability = 0.75f;
    float deathTimerStart = 1.0f;
    float deathTimerInterval = 0.1f;
    std::vector<engine::Ref<Enemy>> enemyKillList;

    void Start() override;

protected:
    // What a strike shows on the enemy before it is hit; the blizzard shows nothing.
    virtual void StrikeAt(Enemy&) {}

private:
    engine::Routine StrikeRoutine();
};
