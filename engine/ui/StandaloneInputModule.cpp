/*
 * Each Process call feeds either the fingers or the mouse to the shared ProcessPointer, never
 * both. Position and delta are filled in first, then the press and release flags are passed along.
 */
#include "engine/ui/StandaloneInputModule.h"

#include "engine/input/Input.h"

namespace engine {

void StandaloneInputModule::Process() {
    if (Input::touchCount() > 0) {
        // Touches replace the mouse, so its pointer is dropped rather than left hovering or
        // pressed.
        RemovePointer(kMousePointerId);
        ProcessTouches();
    } else if (processMouse) {
        ProcessMouse();
    }
}

void StandaloneInputModule::ProcessTouches() {
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        PointerEventData& data = PointerData(touch.fingerId, PointerKind::Screen);
        data.delta = touch.deltaPosition;
        data.position = touch.position;
        // A cancelled touch also counts as a release, so that its pointer does not stay behind.
        const bool released = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        ProcessPointer(data, touch.phase == TouchPhase::Began, released);
        // Comes after ProcessPointer, which still needs the pointer's data to handle the release.
        if (released) RemovePointer(touch.fingerId);
    }
}

void StandaloneInputModule::ProcessMouse() {
    PointerEventData& data = PointerData(kMousePointerId, PointerKind::Screen);
    const Vector2 position(Input::mousePosition());
    // Taken before the position is overwritten, since it is measured from the previous one.
    data.delta = position - data.position;
    data.position = position;
    ProcessPointer(data, Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0));
}

}  // namespace engine
