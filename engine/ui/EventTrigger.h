/*
 * Keeps one listener list per pointer event type and invokes the matching one when the event
 * arrives. Scene code adds its listeners through Entry, and the handler methods pass on the same
 * event data. As the component implements all five handler interfaces, an active one makes its
 * object the handler for each of them, even where a list is empty, so ExecuteEvents looks no
 * further up the parents.
 */
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// The values index m_entries, from PointerEnter at 0 to PointerClick at 4. Count must stay last,
// as it sizes the array.
enum class EventTriggerType { PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Count };

// Binds pointer events on its object to listeners set up by the scene, for components that do
// not implement the handler interfaces themselves.
class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler {
public:
    // The type must be one of the events, not Count, which lies one past the end.
    UIEvent<PointerEventData&>& Entry(EventTriggerType type) { return m_entries[static_cast<std::size_t>(type)]; }

    void OnPointerEnter(PointerEventData& eventData) override { Entry(EventTriggerType::PointerEnter).Invoke(eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Entry(EventTriggerType::PointerExit).Invoke(eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Entry(EventTriggerType::PointerDown).Invoke(eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Entry(EventTriggerType::PointerUp).Invoke(eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Entry(EventTriggerType::PointerClick).Invoke(eventData); }

private:
    std::array<UIEvent<PointerEventData&>, static_cast<std::size_t>(EventTriggerType::Count)> m_entries;
};

}  // namespace engine
