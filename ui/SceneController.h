#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class CanvasGroup;
}

// Owns every change of scene (0 lobby, 1 town, 2 survival) and the full-view overlay that hides
// it: the scene fades in from behind the overlay, starting FadeInDelay game seconds after it
// starts; a requested load switches the scene's input objects off, fades the overlay to opaque
// in real time and only then loads the new scene, whose own controller takes over. One per
// scene; the scene's builder sets the fields before it wakes. Main thread only.
class SceneController : public engine::Component {
public:
    // The controller of the current scene; reads null once that scene is gone.
    static engine::Ref<SceneController> instance;

    // Alpha 1 hides the scene, 0 shows it; the builder sets its starting alpha.
    engine::Ref<engine::CanvasGroup> myCanvasGroup;
    // Deactivated, in order, when a load is requested, so that nothing more reacts to the player.
    std::vector<engine::Ref<engine::GameObject>> inputObjects;
    bool isLoading = false;
    bool startLoading = false;
    bool hasFaded = true;
    int sceneToLoad = 0;

    static constexpr float FadeInDelay = 0.2f;
    // Overlay alpha per second of real time.
    static constexpr float FadeOutRate = 1.0f;
    static constexpr float FadeInRate = 0.5f;

    // The game's scene change: through the current scene's controller, or, in a scene without
    // one, a plain load at the end of the frame with a logged warning.
    static void Load(int sceneNumber);

    // Asks for scene `sceneNumber`; the load happens over the following frames. A request while
    // one is under way is refused with a warning: the first one loads, once.
    void LoadScene(int sceneNumber);
    // Starts the scene's fade-in; called by name FadeInDelay after the controller starts.
    void ActivateFadeIn();

    SceneController();
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    float Alpha() const;
    void StepFadeOut(float step);
    void StepFadeIn(float step);
};
