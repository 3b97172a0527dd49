/*
 * Keeps ordered lists of weakly held event systems and raycasters, plus the current VR pointer.
 * Adding or removing an item also purges entries whose object is gone; the const readers cannot
 * purge, so they skip such entries instead. Order matters for event systems, because the first
 * live one is the current one.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/VRPointer.h"

namespace engine {

namespace {
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item) {
    std::erase_if(list, [](const Ref<T>& r) { return !r; });
    // Adding an item again keeps its original place; it must be removed first to move to the end.
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.emplace_back(&item);
}

template <class T>
void RemoveItem(std::vector<Ref<T>>& list, T& item) {
    // Removing an item that is not in the list does no harm.
    std::erase_if(list, [&item](const Ref<T>& r) { return !r || r.get() == &item; });
}
}  // namespace

void UISystem::Add(EventSystem& system) { AddOnce(m_eventSystems, system); }
void UISystem::Remove(EventSystem& system) { RemoveItem(m_eventSystems, system); }

EventSystem* UISystem::currentEventSystem() const {
    // When the first system is removed or freed, the next in order takes over with no further
    // step.
    for (const Ref<EventSystem>& system : m_eventSystems) {
        if (system) return system.get();
    }
    return nullptr;
}

void UISystem::Add(BaseRaycaster& raycaster) { AddOnce(m_raycasters, raycaster); }
void UISystem::Remove(BaseRaycaster& raycaster) { RemoveItem(m_raycasters, raycaster); }

std::vector<BaseRaycaster*> UISystem::raycasters() const {
    std::vector<BaseRaycaster*> live;
    LiveRaycasters(live);
    return live;
}

void UISystem::LiveRaycasters(std::vector<BaseRaycaster*>& out) const {
    // Clearing a vector keeps its capacity, which is what spares the repeated caller an
    // allocation.
    out.clear();
    for (const Ref<BaseRaycaster>& raycaster : m_raycasters) {
        if (raycaster) out.push_back(raycaster.get());
    }
}

VRPointer* UISystem::vrPointer() const { return m_vrPointer.get(); }

void UISystem::SetVRPointer(VRPointer* pointer) { m_vrPointer = pointer; }

}  // namespace engine
