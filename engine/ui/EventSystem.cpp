/*
 * Picks the input module that runs each frame and ranks what the raycasters hit. Update settles
 * the live module, ends the pointers of the one it replaces and then runs the new one. RaycastAll
 * and RaycastFirst rank whole raycasters by GroupKey and keep each raycaster's own hit order, so
 * hits of two canvases never interleave. The hover queries are answered by the module Update last
 * chose.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/HierarchyVersion.h"
#include "engine/core/SpareList.h"
#include "engine/core/World.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
// How one raycaster's hits rank against another's.
struct GroupKey {
    // A smaller key is nearer the front. An overlay at sorting order 0 therefore comes before a
    // world-space canvas at order 5.
    bool overlay;
    int sortingOrder;
    float distance;
    // The raycaster's place in the list breaks ties and keeps keys unique; without it RaycastAll's
    // map would drop the second of two equal groups.
    std::size_t order;

    bool operator<(const GroupKey& other) const {
        if (overlay != other.overlay) return overlay;
        if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
        if (distance != other.distance) return distance < other.distance;
        return order < other.order;
    }
};

// How the hits of the `order`th raycaster (at least one) rank.
GroupKey KeyOf(const std::vector<RaycastResult>& hits, std::size_t order) {
    // Hits arrive in draw order, not by distance, so the front one need not be the nearest.
    const auto nearest = std::min_element(hits.begin(), hits.end(), [](const auto& a, const auto& b) {
        return a.distance < b.distance;
    });
    // The front hit can speak for the group because RaycastGraphics gives all hits of a canvas the
    // same overlay flag and sorting order.
    return GroupKey{hits.front().overlay, hits.front().sortingOrder, nearest->distance, order};
}
}  // namespace

EventSystem* EventSystem::current() {
    // Without a world there is no current event system, and callers get null.
    World* world = World::TryCurrent();
    return world ? world->GetSystem<UISystem>().currentEventSystem() : nullptr;
}

void EventSystem::OnEnable() { World::Current().GetSystem<UISystem>().Add(*this); }

void EventSystem::OnDisable() { World::Current().GetSystem<UISystem>().Remove(*this); }

BaseInputModule* EventSystem::FirstLiveModule() const {
    if (const std::uint64_t version = HierarchyVersion::Current(); version != m_modulesVersion) {
        gameObject().GetComponents(m_modules);
        m_modulesVersion = version;
    }
    for (BaseInputModule* module : m_modules) {
        // Checked on each call, as enabling or disabling a module is not what the stored list
        // tracks. The first active one in component order wins.
        if (module->isActiveAndEnabled()) return module;
    }
    return nullptr;
}

void EventSystem::Update() {
    BaseInputModule* live = FirstLiveModule();
    if (m_currentModule.get() != live) {
        // The old module ends its pointers before the new one processes any, and handlers called
        // meanwhile still see the old one as current. With no live module, the current one becomes
        // null.
        if (m_currentModule) m_currentModule->DeactivateModule();
        m_currentModule = live;
    }
    if (live) live->ProcessFrame();
}

std::vector<RaycastResult> EventSystem::RaycastAll(const PointerEventData& eventData) const {
    std::map<GroupKey, std::vector<RaycastResult>> groups;
    const std::vector<BaseRaycaster*> raycasters = World::Current().GetSystem<UISystem>().raycasters();
    for (std::size_t i = 0; i < raycasters.size(); ++i) {
        std::vector<RaycastResult> hits;
        raycasters[i]->Raycast(eventData, hits);
        if (hits.empty()) continue;
        const GroupKey key = KeyOf(hits, i);
        // The map sorts by key, so joining its groups in order below gives the front-to-back list.
        groups.emplace(key, std::move(hits));
    }
    std::vector<RaycastResult> all;
    for (auto& [key, hits] : groups) all.insert(all.end(), hits.begin(), hits.end());
    return all;
}

// The front-most group's first hit, with the lists' storage kept from call to call.
RaycastResult EventSystem::RaycastFirst(const PointerEventData& eventData) const {
    SpareList<BaseRaycaster*> raycasters(m_raycasterSpare);
    World::Current().GetSystem<UISystem>().LiveRaycasters(*raycasters);
    SpareList<RaycastResult> hits(m_hitSpare);
    std::optional<GroupKey> best;
    RaycastResult first;
    for (std::size_t i = 0; i < raycasters->size(); ++i) {
        // Raycast appends, so the shared list is emptied first; otherwise an earlier raycaster's
        // hits would be ranked again under this one's key.
        hits->clear();
        (*raycasters)[i]->Raycast(eventData, *hits);
        if (hits->empty()) continue;
        const GroupKey key = KeyOf(*hits, i);
        // Sorting orders 1, 3 and 2 among overlay canvases: the second replaces the first, and the
        // third is skipped.
        if (best && !(key < *best)) continue;
        best = key;
        // Copied out because the next pass clears the list. If nothing is hit, the default result
        // is returned.
        first = hits->front();
    }
    return first;
}

bool EventSystem::IsPointerOverGameObject() const {
    const BaseInputModule* module = m_currentModule.get();
    // With no current module there are no pointers, so the answer is false.
    return module && module->IsAnyPointerOverGameObject();
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const BaseInputModule* module = m_currentModule.get();
    return module && module->IsPointerOverGameObject(pointerId);
}

GameObject* EventSystem::hoveredGameObject() const {
    const BaseInputModule* module = m_currentModule.get();
    return module ? module->hoveredGameObject() : nullptr;
}

}  // namespace engine
