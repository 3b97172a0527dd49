#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

// A floating prize, placed by the spawner for `lifetime` seconds of game time (0 keeps it) or
// granted by the reward wheel. The player claims it with one of the player's balls or the ice
// ray; its type decides the effect. A pickup is claimed once and goes once, with its effect,
// whether claimed or timed out. The reward wheel's pickups carry "Super" in their object names;
// nothing else may. Main thread only.
class Pickup : public engine::Component {
public:
    enum class PickupType {
        Snowgun = 0,
        DoubleSnowgun = 1,
        Shield = 2,
        Heart = 3,
        SuperHeart = 4,
        Blizzard = 5,
        Ammo = 6,
        Icegun = 7,
        Slomo = 8,
        Traitor = 9,
        Doggie = 10,
        Rocketgun = 11,
        Lightning = 12,
    };

    PickupType m_pickupType = PickupType::Ammo;
    const engine::Template* m_pickupFX = nullptr;
    int lifetime = 5;
    bool m_isClaimed = false;

    // The effect of its type, then Die; nothing once claimed.
    void ClaimedPickup();
    // Leaves with its effect; a second call does nothing.
    void Die();
    void PickupEffect();

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void Grant();
    // A floating message at the pickup's place.
    void Message(std::string_view text, float delay, int relFontSize) const;

    bool m_gone = false;
};
