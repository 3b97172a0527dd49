/*
 * Turns pointer positions and presses into enter, exit, down, up and click calls on objects.
 * ProcessPointer raycasts, moves the hover to the object hit, then handles press and release
 * there. Each pointer's state stays in m_pointers under its id between frames, until RemovePointer
 * ends it. Handlers may end a pointer that is still being processed, so ProcessFrame raises
 * m_processing around Process, and RemovePointer then only blanks the entry and leaves the erasing
 * to ProcessFrame.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>

#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* object) {
    for (const GameObject* node = object; node; node = node->ParentObject()) {
        if (node == ancestor) return true;
    }
    return false;
}

// Nearest object on both parent chains; null when they share none or either is null.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
    for (GameObject* node = a; node; node = node->ParentObject()) {
        if (IsAncestorOrSelf(node, b)) return node;
    }
    return nullptr;
}
}  // namespace

void BaseInputModule::OnDisable() { DeactivateModule(); }

void BaseInputModule::DeactivateModule() {
    // By id: while processing, an ended pointer keeps a blank entry until Process returns.
    std::vector<int> pointerIds;
    // The ids are copied first, as RemovePointer can erase from the map being walked.
    for (const auto& [pointerId, data] : m_pointers) pointerIds.push_back(pointerId);
    for (const int pointerId : pointerIds) RemovePointer(pointerId);
}

EventSystem* BaseInputModule::eventSystem() const {
    if (EventSystem* own = GetComponent<EventSystem>()) return own;
    return EventSystem::current();
}

bool BaseInputModule::IsPointerOverGameObject(int pointerId) const {
    auto found = m_pointers.find(pointerId);
    // The blank entry of an ended pointer has no pointerEnter, so it counts as not over anything.
    return found != m_pointers.end() && found->second.pointerEnter;
}

bool BaseInputModule::IsAnyPointerOverGameObject() const {
    return std::any_of(m_pointers.begin(), m_pointers.end(),
                       [](const auto& entry) { return static_cast<bool>(entry.second.pointerEnter); });
}

GameObject* BaseInputModule::hoveredGameObject() const {
    // With several pointers over objects, the first in the map's order wins.
    for (const auto& [id, data] : m_pointers) {
        if (data.pointerEnter) return data.pointerEnter.get();
    }
    return nullptr;
}

PointerEventData& BaseInputModule::PointerData(int pointerId, PointerKind kind) {
    auto [entry, created] = m_pointers.try_emplace(pointerId);
    // An entry that already exists keeps its kind, whatever the caller passes.
    if (created) {
        entry->second.pointerId = pointerId;
        entry->second.kind = kind;
    }
    return entry->second;
}

void BaseInputModule::ProcessPointer(PointerEventData& data, bool pressed, bool released) {
    const EventSystem* system = eventSystem();
    data.pointerCurrentRaycast = system ? system->RaycastFirst(data) : RaycastResult{};
    GameObject* target = data.pointerCurrentRaycast.gameObject.get();
    HandlePointerExitAndEnter(data, target);
    // Both flags can be set in one call; the press goes first, so that the release finds its
    // pointerPress.
    if (pressed) ProcessPress(data, target);
    if (released) ProcessRelease(data, target);
}

void BaseInputModule::ProcessFrame() {
    m_processing = true;
    Process();
    m_processing = false;
    // Only entries that nothing took up again after they ended.
    for (const int pointerId : m_endedWhileProcessing) {
        // An id ended twice in one frame is listed twice; if the first pass erased it, the second
        // finds nothing.
        auto found = m_pointers.find(pointerId);
        if (found != m_pointers.end() && !found->second.pointerEnter && !found->second.pointerPress) {
            m_pointers.erase(found);
        }
    }
    m_endedWhileProcessing.clear();
}

void BaseInputModule::RemovePointer(int pointerId) {
    auto found = m_pointers.find(pointerId);
    if (found == m_pointers.end()) return;
    // Moved out so that the handlers below still get the full state, while a nested removal of the
    // same id has nothing left to send.
    PointerEventData data = std::move(found->second);
    if (m_processing) {
        // The code processing this pointer still holds its entry: blank it now, free it later.
        found->second = PointerEventData{};
        // PointerData sets these only on a new entry, so one taken up again before the erase needs
        // them here.
        found->second.pointerId = pointerId;
        found->second.kind = data.kind;
        m_endedWhileProcessing.push_back(pointerId);
    } else {
        m_pointers.erase(found);
    }
    // A pointer that ends while pressed gets its up but no click.
    if (data.pointerPress) {
        ExecuteEvents::Execute<IPointerUpHandler>(data.pointerPress.get(), [&](auto& h) { h.OnPointerUp(data); });
    }
    HandlePointerExitAndEnter(data, nullptr);
}

// Exits run from the element left up to, not including, the branch it shares with the new one;
// enters from the new element up to that branch. Innermost first, as handlers expect.
void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* target) {
    GameObject* previous = data.pointerEnter.get();
    // With both null it goes on, so that ancestors still listed in `hovered` get their exits.
    if (previous == target && target) return;
    // Going from Panel/A/Icon to Panel/B, the root is Panel: Icon then A exit, B enters, and Panel
    // hears nothing.
    GameObject* root = CommonRoot(previous, target);
    const auto shared = [root](const Ref<GameObject>& node) { return node && root && IsAncestorOrSelf(node.get(), root); };
    const std::vector<Ref<GameObject>> left = data.hovered;
    // Trimmed before the first exit is sent, so a handler that ends this pointer does not cause
    // the same exits again.
    std::erase_if(data.hovered, [&](const Ref<GameObject>& node) { return !shared(node); });
    for (const Ref<GameObject>& node : left) {
        if (node && !shared(node)) {
            ExecuteEvents::Execute<IPointerExitHandler>(node.get(), [&](auto& h) { h.OnPointerExit(data); });
        }
    }
    data.pointerEnter = target;
    std::ptrdiff_t at = 0;  // hovered stays ordered innermost first
    for (GameObject* node = target; node && node != root; node = node->ParentObject()) {
        // Listed before its handler runs, so that ending the pointer from inside it still sends
        // the matching exit.
        data.hovered.emplace(data.hovered.begin() + at++, node);
        ExecuteEvents::Execute<IPointerEnterHandler>(node, [&](auto& h) { h.OnPointerEnter(data); });
    }
}

void BaseInputModule::ProcessPress(PointerEventData& data, GameObject* target) {
    data.eligibleForClick = true;
    data.delta = Vector2(0.0f);
    data.pressPosition = data.position;
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    EventSystem* system = eventSystem();
    // A press outside the selected object clears the selection before the down handlers run, so a
    // selection they make stays.
    if (system && ExecuteEvents::GetEventHandler<Selectable>(target) != system->currentSelectedGameObject()) {
        system->SetSelectedGameObject(nullptr);
    }
    GameObject* pressed = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(target, [&](auto& h) { h.OnPointerDown(data); });
    // Where nothing handles the down, the click handler takes the press, so that an object with
    // only a click handler can match on release.
    if (!pressed) pressed = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    data.pointerPress = pressed;
    data.rawPointerPress = target;
}

// The press ends before the click is delivered: a click handler that switches the module off
// ends this pointer, and its up has been sent already.
void BaseInputModule::ProcessRelease(PointerEventData& data, GameObject* target) {
    // Kept in locals because the fields are cleared before the click is decided, and an up handler
    // may end the pointer and blank them.
    const Ref<GameObject> pressed = data.pointerPress;
    const bool eligibleForClick = data.eligibleForClick;
    ExecuteEvents::Execute<IPointerUpHandler>(pressed.get(), [&](auto& h) { h.OnPointerUp(data); });
    data.eligibleForClick = false;
    data.pointerPress = nullptr;
    data.rawPointerPress = nullptr;
    GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(target);
    // Clicks only if the release resolves to the object that took the press: down and up on two
    // children of one button click it, up on another button does not.
    if (pressed && pressed.get() == clickHandler && eligibleForClick) {
        ExecuteEvents::Execute<IPointerClickHandler>(pressed.get(), [&](auto& h) { h.OnPointerClick(data); });
    }
}

}  // namespace engine
