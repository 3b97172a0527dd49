#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/time/Routine.h"

namespace engine {
class Renderer;
}  // namespace engine

// A score present: the spawner places it in a free slot for `lifetime` seconds of game time; a
// ball of the player's (or the ice ray) claims it once for its score, a parcel and a floating
// score text. The object carries a sphere collider. Main thread only.
class Scores : public engine::Component {
public:
    int score = 0;
    const engine::Template* claimFX = nullptr;
    engine::Ref<engine::Renderer> presentRenderer;
    int lifetime = 5;

    void ClaimedScores();
    void Die();
    // Blinks the present during its last seconds; nothing in the game starts it.
    engine::Routine BlinkBeforeDeath();

    bool claimed() const { return m_claimed; }

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    bool m_claimed = false;
};
