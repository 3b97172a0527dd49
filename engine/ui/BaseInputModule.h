#pragma once

#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class EventSystem;

// Turns a kind of pointer into pointer events. Lives on the event system's object; enabling or
// disabling the component switches it on or off, and switching it off sends every element under
// its pointers an exit.
class BaseInputModule : public Component {
public:
    void OnDisable() override;

    // Reads the pointers for this frame and sends their events.
    virtual void Process() = 0;
    // Process, as the event system runs it each frame. A handler may switch the module off (a
    // scene change switches off its input objects from a click): the pointers it ends meanwhile
    // are forgotten once Process has returned, so the pointer being processed stays valid.
    void ProcessFrame();
    // Ends every pointer: exits to what they hover, presses dropped without a click.
    virtual void DeactivateModule();

    bool IsPointerOverGameObject(int pointerId) const;
    bool IsAnyPointerOverGameObject() const;
    GameObject* hoveredGameObject() const;

protected:
    EventSystem* eventSystem() const;
    PointerEventData& PointerData(int pointerId, PointerKind kind);
    // Raycasts the pointer, then sends exit and enter, then down, or up and click.
    void ProcessPointer(PointerEventData& data, bool pressed, bool released);
    // Exits and forgets the pointer.
    void RemovePointer(int pointerId);

    std::map<int, PointerEventData> m_pointers;

private:
    void HandlePointerExitAndEnter(PointerEventData& data, GameObject* target);
    void ProcessPress(PointerEventData& data, GameObject* target);
    void ProcessRelease(PointerEventData& data, GameObject* target);

    bool m_processing = false;
    std::vector<int> m_endedWhileProcessing;
};

}  // namespace engine
