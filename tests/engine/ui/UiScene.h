#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/VRGraphicRaycaster.h"
#include "engine/ui/VRPointer.h"
#include "engine/ui/VRPointerInputModule.h"
#include "tests/engine/input/ScriptedInputWorld.h"

namespace engine::test {

constexpr float kFrame = 0.02f;

// A pointer whose trigger the test presses frame by frame.
struct TestPointer : VRPointer {
    bool down = false;
    bool up = false;
    bool TriggerDown() const override { return down; }
    bool TriggerUp() const override { return up; }
};

// Writes every pointer event its object receives into a shared log, tagged with its name.
struct EventLog : Component, IPointerEnterHandler, IPointerExitHandler, IPointerDownHandler,
                  IPointerUpHandler, IPointerClickHandler {
    std::shared_ptr<std::vector<std::string>> log;
    void Record(const char* event) { log->push_back(gameObject().name() + ":" + event); }
    void OnPointerEnter(PointerEventData&) override { Record("enter"); }
    void OnPointerExit(PointerEventData&) override { Record("exit"); }
    void OnPointerDown(PointerEventData&) override { Record("down"); }
    void OnPointerUp(PointerEventData&) override { Record("up"); }
    void OnPointerClick(PointerEventData&) override { Record("click"); }
};

// A world with an event system carrying both input modules (the VR one first, so it is live
// while enabled), a scripted input source and a test pointer at the origin looking along +z.
struct UiScene : ScriptedInputWorld {
    EventSystem* events = nullptr;
    VRPointerInputModule* vrModule = nullptr;
    StandaloneInputModule* touchModule = nullptr;
    TestPointer* pointer = nullptr;

    UiScene() {
        GameObject* system = GameObject::Create("EventSystem");
        events = system->AddComponent<EventSystem>();
        vrModule = system->AddComponent<VRPointerInputModule>();
        touchModule = system->AddComponent<StandaloneInputModule>();
        pointer = GameObject::Create("Pointer")->AddComponent<TestPointer>();
        VRPointerInputModule::SetPointer(pointer);
    }

    // A world-space canvas facing the pointer at distance z.
    Canvas* WorldCanvas(const std::string& name, float z, int sortingOrder = 0) {
        GameObject* object = GameObject::Create(name);
        object->transform().SetPosition(Vector3(0, 0, z));
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetRenderMode(RenderMode::WorldSpace);
        canvas->SetSortingOrder(sortingOrder);
        canvas->rectTransform().SetSizeDelta(Vector2(4.0f));
        object->AddComponent<VRGraphicRaycaster>();
        return canvas;
    }

    Canvas* OverlayCanvas(const std::string& name) {
        GameObject* object = GameObject::Create(name);
        auto* canvas = object->AddComponent<Canvas>();
        object->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // An image button centred at `at` in its parent's rectangle.
    static Button* MakeButton(const std::string& name, Transform& parent, Vector2 at, Vector2 size) {
        GameObject* object = GameObject::Create(name, &parent);
        auto* image = object->AddComponent<Image>();
        image->rectTransform().SetSizeDelta(size);
        image->rectTransform().SetAnchoredPosition(at);
        return object->AddComponent<Button>();
    }

    // Points the pointer at a world position.
    void Aim(const Vector3& target) { pointer->transform().LookAt(target); }

    // One frame with the pointer's trigger as given.
    void Frame(bool down = false, bool up = false) {
        pointer->down = down;
        pointer->up = up;
        world.Step(kFrame);
        pointer->down = pointer->up = false;
    }
};

}  // namespace engine::test
