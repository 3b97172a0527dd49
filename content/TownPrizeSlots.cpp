/*
 * Creates empty marker objects at fixed places and stores their transforms in the spawner. The
 * present and pickup places are grouped as children under one parent each, while the controlled
 * slot and the two reward spots stand alone.
 */
#include "content/TownPrizeSlots.h"

#include <span>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/SpawnManager.h"

namespace {

using engine::GameObject;
using engine::Vector3;

// The order here gives the child index: the first entry becomes "Slot 0". Adding a place to the
// list is enough to create another slot.
constexpr Vector3 kPresentSlots[] = {{-4.5f, 2.2f, 6.0f}, {4.0f, 2.6f, 7.0f},  {-2.5f, 3.2f, 9.0f},
                                     {2.5f, 3.0f, 10.0f}, {-6.0f, 2.5f, 11.0f}, {6.0f, 2.0f, 12.0f},
                                     {-1.5f, 3.6f, 13.0f}, {1.5f, 2.4f, 5.0f}};
constexpr Vector3 kPickupSlots[] = {{-3.0f, 2.8f, 7.5f}, {3.0f, 3.4f, 8.5f},  {-5.0f, 3.0f, 9.5f},
                                    {5.0f, 2.6f, 10.5f}, {0.0f, 4.0f, 11.0f}, {-1.0f, 2.2f, 6.0f}};
constexpr Vector3 kControlledSlot(1.5f, 1.6f, 3.0f);
constexpr Vector3 kRewardSpot(-1.2f, 1.4f, 2.5f);
constexpr Vector3 kRewardSpot2(1.2f, 1.4f, 2.5f);

// Takes a world position; without a parent the spot becomes a root object.
engine::Transform& Spot(const std::string& name, const Vector3& at, engine::Transform* parent = nullptr) {
    GameObject* spot = GameObject::Create(name, parent);
    spot->transform().SetPosition(at);
    return spot->transform();
}

engine::Transform& Slots(const char* name, std::span<const Vector3> places) {
    // The parent stands at the origin, so each slot's local position equals its world position.
    engine::Transform& parent = Spot(name, Vector3(0.0f));
    int index = 0;
    for (const Vector3& at : places) Spot("Slot " + std::to_string(index++), at, &parent);
    return parent;
}

}  // namespace

void TownPrizeSlots::Build(SpawnManager& spawner) {
    spawner.m_scoresSpawnPositions = &Slots("Present Slots", kPresentSlots);
    spawner.m_pickupSpawnPositions = &Slots("Pickup Slots", kPickupSlots);
    spawner.m_controlledPickupSpawnPos = &Spot("Controlled Pickup Slot", kControlledSlot);
    spawner.m_superPickupSpawnPosition = &Spot("Reward Spot", kRewardSpot);
    spawner.m_superPickupSpawnPosition2 = &Spot("Reward Spot 2", kRewardSpot2);
}
