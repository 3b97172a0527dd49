// The spawner's score presents and pickups: both go to free slots among the designed slot nodes.
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "actors/AudioManager.h"
#include "actors/Pickup.h"
#include "actors/Scores.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SpareList.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "services/ConfigurationService.h"

namespace {

// The run-record allowance of each pickup kind, in kind order.
constexpr std::array<int WaveData::*, SpawnManager::PickupKinds> kAllowances{
    &WaveData::snowgunsLeft,   &WaveData::heartsLeft,  &WaveData::shieldsLeft,   &WaveData::blizzardsLeft,
    &WaveData::superHeartsLeft, &WaveData::doubleSnowgunsLeft, &WaveData::icegunsLeft, &WaveData::doggiesLeft,
    &WaveData::slomosLeft,     &WaveData::traitorsLeft, &WaveData::rocketgunsLeft, &WaveData::lightningsLeft,
};

// Into `free` (cleared first): the slots are looked over every time a prize may come.
void FreeSlots(const engine::Transform* parent, std::vector<engine::Transform*>& free) {
    // Clearing comes before the null test, so a missing parent yields an empty list and never the
    // slots of an earlier call.
    free.clear();
    if (!parent) return;
    for (engine::Transform* slot : parent->children()) {
        if (slot->childCount() == 0) free.push_back(slot);
    }
}

// A copy of the template settled into the slot: its child, at the slot's origin.
engine::GameObject* PlaceIn(const engine::Template& prefab, engine::Transform& slot, const engine::Quaternion& rotation) {
    engine::GameObject* object = engine::Instantiate(prefab, slot.position(), rotation);
    object->transform().SetParent(&slot, false);
    // The object was built at the slot's world position, so zeroing the local position puts it on
    // the slot's origin whatever the parenting made of that value.
    object->transform().SetLocalPosition(engine::Vector3(0.0f));
    return object;
}

// The live pickups at and below `root` (the active ones, as GetComponentsInChildren finds them),
// counted in kept lists: asked at every refill.
int PickupsPlaced(const engine::GameObject& root) {
    // The static lists are shared by every call, which holds only while the spawner stays on the
    // main thread.
    static std::vector<engine::GameObject*> spareObjects;
    static std::vector<Pickup*> sparePickups;
    engine::SpareList<engine::GameObject*> objects(spareObjects);
    engine::SpareList<Pickup*> pickups(sparePickups);
    root.AppendHierarchy(false, *objects);
    int count = 0;
    for (const engine::GameObject* object : *objects) {
        object->GetComponents(*pickups);
        // Adding the list's size per object relies on GetComponents refilling the list for each
        // object, not appending to it.
        count += static_cast<int>(pickups->size());
    }
    return count;
}

}  // namespace

// Prizes are pooled by slot count and every other pooled template by its own poolSize. A slot
// parent that is not set counts as zero slots.
void SpawnManager::FillPools() const {
    const auto slots = [](const engine::Ref<engine::Transform>& parent) {
        return parent ? static_cast<std::size_t>(parent->childCount()) : std::size_t{0};
    };
    std::vector<const engine::Template*> prizes;
    for (const engine::Template* present : {m_scoresSmallPrefab, m_scoresMediumPrefab, m_scoresBigPrefab}) {
        if (!present) continue;
        // Each size gets the full slot count, because the rolls may fill every slot with the same
        // size: with 8 slots, each of the three pools is filled to 8.
        engine::FillPool(*present, slots(m_scoresSpawnPositions));
        prizes.push_back(present);
    }
    // The snowgun may also wait at the controlled slot.
    const std::size_t pickupSlots = slots(m_pickupSpawnPositions) + (m_controlledPickupSpawnPos ? 1 : 0);
    for (const engine::Template* pickup : m_pickupPrefabList) {
        if (!pickup) continue;
        engine::FillPool(*pickup, pickupSlots);
        prizes.push_back(pickup);
    }
    for (const engine::Template* pooled : engine::Resources::Pooled()) {
        // Templates already filled by slot count are left out here, so their poolSize plays no
        // part.
        if (std::ranges::find(prizes, pooled) == prizes.end()) engine::FillPool(*pooled, pooled->poolSize);
    }
    // The enemies' balls in flight sit under their parent, well below this many at once.
    constexpr std::size_t kBallsInFlight = 64;
    // This reserves room in the parent's child list only; the balls themselves come from the pools
    // filled above.
    if (spawnParentSnowballs) spawnParentSnowballs->ReserveChildren(kBallsInFlight);
}

// Of the 100 equally likely rolls 59 give a big present, 30 a medium one, 10 a small one and one
// gives nothing. A roll of 75 is medium, for example.
const engine::Template* SpawnManager::PresentFor(int roll) const {
    if (roll >= 1 && roll <= 59) return m_scoresBigPrefab;
    if (roll >= 60 && roll <= 89) return m_scoresMediumPrefab;
    if (roll >= 90 && roll <= 99) return m_scoresSmallPrefab;
    return nullptr;
}

void SpawnManager::SpawnScore() {
    const int roll = engine::Random::Range(0, 100);
    static std::vector<engine::Transform*> spare;
    engine::SpareList<engine::Transform*> free(spare);
    FreeSlots(m_scoresSpawnPositions.get(), *free);
    const engine::Template* present = PresentFor(roll);
    WaveData* run = Game::instance ? Game::instance->CurrentRun() : nullptr;
    // Having no free slot and having no template for the roll both end the attempt here, before a
    // slot is drawn. A missing run does not: the present is still placed and only the score
    // ceiling is left alone.
    if (free->empty() || !present) return;
    engine::Transform& slot = *(*free)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free->size())))];
    engine::GameObject* object = PlaceIn(*present, slot, engine::Quat::Identity);
    if (run) {
        // The ceiling grows by what the placed instance is worth, so maxScore follows the presents
        // really put out, not the rolls. An object without Scores adds nothing.
        if (const auto* scores = object->GetComponent<Scores>()) run->maxScore += scores->score;
    }
}

void SpawnManager::AllowedPickupKinds(const WaveData& run, std::vector<int>& kinds) const {
    kinds.clear();
    // Bounded by the allowance table as well as the template list: with 9 templates kinds 9 to 11
    // are skipped, and with 14 the last two are never looked at.
    const int count = std::min(PickupKinds, static_cast<int>(m_pickupPrefabList.size()));
    for (int kind = 0; kind < count; ++kind) {
        // The kind indexes both the allowance table and the template list, so the two must keep
        // the same order. Reordering one alone would gate a pickup by another kind's allowance.
        if (run.*kAllowances[static_cast<std::size_t>(kind)] > 0 && m_pickupPrefabList[static_cast<std::size_t>(kind)]) {
            kinds.push_back(kind);
        }
    }
}

void SpawnManager::SpawnPickup() {
    WaveData* run = Game::instance ? Game::instance->CurrentRun() : nullptr;
    if (!run || !m_pickupSpawnPositions) return;
    // Must run before the kinds are gathered: kind 2 reads shieldsLeft, and zero keeps it out of
    // the draw. The run record itself is changed, so other readers of shieldsLeft see zero too.
    run->shieldsLeft = 0;
    static std::vector<int> spareKinds;
    engine::SpareList<int> kinds(spareKinds);
    AllowedPickupKinds(*run, *kinds);
    if (kinds->empty()) return;
    // This counts pickups, not taken slots. With 4 slots, one holding two pickups and two holding
    // one each, the count is 4 and nothing is placed although one slot is empty.
    if (PickupsPlaced(m_pickupSpawnPositions->gameObject()) >= m_pickupSpawnPositions->childCount()) return;
    const int slot = GetRandomFreePickupSlot();
    if (slot < 0) return;
    // Each allowed kind is equally likely whatever the size of its allowance: 5 snowguns and 1
    // heart left still make an even draw.
    const int kind = (*kinds)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kinds->size())))];
    SpawnPickupObject(run->*kAllowances[static_cast<std::size_t>(kind)], kind, m_pickupSpawnPositions->GetChild(slot));
}

int SpawnManager::GetRandomFreePickupSlot() const {
    if (!m_pickupSpawnPositions) return -1;
    static std::vector<int> spare;
    engine::SpareList<int> free(spare);
    for (int i = 0; i < m_pickupSpawnPositions->childCount(); ++i) {
        if (m_pickupSpawnPositions->GetChild(i)->childCount() == 0) free->push_back(i);
    }
    // Leaving here keeps the draw below from indexing an empty list; SpawnPickup takes -1 as a
    // skipped attempt.
    if (free->empty()) return -1;
    return (*free)[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(free->size())))];
}

bool SpawnManager::SpawnPickupObject(int numLeft, int index, engine::Transform* spawnTransform) {
    // numLeft is only a gate and is not lowered here, so a caller that wants a placement to use up
    // an allowance must do that itself on a true result.
    if (numLeft <= 0 || !spawnTransform || index < 0 || index >= static_cast<int>(m_pickupPrefabList.size())) return false;
    const engine::Template* prefab = m_pickupPrefabList[static_cast<std::size_t>(index)];
    if (!prefab) return false;
    PlaceIn(*prefab, *spawnTransform, spawnTransform->rotation());
    return true;
}

void SpawnManager::SpawnPickupSnowgun() {
    if (!m_controlledPickupSpawnPos || m_controlledPickupSpawnPos->childCount() > 0) return;
    // The snowgun is the first template, matching kind 0 of the allowance table. The allowance
    // itself is not asked, so this pickup comes even when snowgunsLeft is zero.
    if (m_pickupPrefabList.empty() || !m_pickupPrefabList.front()) return;
    PlaceIn(*m_pickupPrefabList.front(), *m_controlledPickupSpawnPos, m_controlledPickupSpawnPos->rotation());
}

int SpawnManager::GetRandomRewardIndex() const {
    // For an empty list the result 0 is no valid index, and SpawnSuperPickup refuses it with its
    // warning.
    return engine::Random::Range(0, static_cast<int>(m_superPickupPrefabList.size()));
}

void SpawnManager::SpawnSuperPickup(int index) {
    if (index < 0 || index >= static_cast<int>(m_superPickupPrefabList.size()) || !m_superPickupPrefabList[index]) {
        engine::Log::Warning("SpawnManager: no reward pickup " + std::to_string(index));
        return;
    }
    const engine::Template& prefab = *m_superPickupPrefabList[static_cast<std::size_t>(index)];
    const Game* game = Game::instance.get();
    const bool twice = game && game->Config().DoublePowerupsEnabled();
    // The order of the spots matters: without double power-ups the loop stops after the first one,
    // even if that one is not set.
    for (const engine::Ref<engine::Transform>& spot : {m_superPickupSpawnPosition, m_superPickupSpawnPosition2}) {
        // The scale is set after PlaceIn, which touches only parent and position, so the reduced
        // size applies to this instance and not to the template.
        if (spot) PlaceIn(prefab, *spot, spot->rotation())->transform().SetLocalScale(engine::Vector3(RewardScale));
        if (!twice) break;
    }
    AudioManager::Played(&AudioManager::applause);
}
