/*
 * Fades an overlay in after a scene starts, and out before another scene loads. Load forwards to
 * the scene's controller, whose LoadScene only records the request; Update then moves the overlay
 * frame by frame and starts the load once it is opaque. The flags startLoading, isLoading and
 * hasFaded carry the state between frames.
 */
#include "ui/SceneController.h"

#include <string>

#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

engine::Ref<SceneController> SceneController::instance;

// Registers the name under which Start's Invoke finds the method.
SceneController::SceneController() { Expose("ActivateFadeIn", [this] { ActivateFadeIn(); }); }

void SceneController::Load(int sceneNumber) {
    if (SceneController* controller = instance.get()) {
        controller->LoadScene(sceneNumber);
        return;
    }
    engine::Log::Warning("SceneController: this scene has no controller; scene " + std::to_string(sceneNumber) +
                         " loads without a fade");
    engine::SceneManager::LoadScene(sceneNumber);
}

// A scene has one controller: a second one would race the first for the overlay and the load.
void SceneController::Awake() {
    if (!instance) {
        instance = this;
        return;
    }
    engine::Log::Warning("SceneController: the scene already has a controller; the one on " + gameObject().name() +
                         " is removed");
    engine::Destroy(this);
}

void SceneController::Start() { Invoke("ActivateFadeIn", FadeInDelay); }

// If the delay ends during a fade-out, the next StepFadeOut sets hasFaded again before Update
// tests it, so the overlay does not turn back.
void SceneController::ActivateFadeIn() { hasFaded = false; }

void SceneController::LoadScene(int sceneNumber) {
    // The first request wins, since changing sceneToLoad midway would redirect a fade already
    // running.
    if (startLoading) {
        engine::Log::Warning("SceneController: scene " + std::to_string(sceneToLoad) + " is already loading; scene " +
                             std::to_string(sceneNumber) + " is refused");
        return;
    }
    sceneToLoad = sceneNumber;
    for (const auto& object : inputObjects) {
        if (object) object->SetActive(false);
    }
    startLoading = true;
}

float SceneController::Alpha() const { return myCanvasGroup ? myCanvasGroup->alpha() : 0.0f; }

void SceneController::Update() {
    // Unscaled, so the fades also advance while the time scale is 0.
    const float step = engine::Time::unscaledDeltaTime();
    // Must come before the fade-in test: it sets hasFaded, which keeps both fades from moving the
    // alpha in the same frame.
    if (startLoading) StepFadeOut(step);
    if (!hasFaded) StepFadeIn(step);
}

// Stops a fade-in still running, so that the load always waits for a fully hidden view.
void SceneController::StepFadeOut(float step) {
    hasFaded = true;
    if (myCanvasGroup) myCanvasGroup->SetAlpha(engine::Mathf::MoveTowards(Alpha(), 1.0f, FadeOutRate * step));
    // MoveTowards stops exactly at its target, so comparing with 1 works. Without a canvas group
    // the load starts at once, and isLoading keeps later frames from starting it again.
    if ((!myCanvasGroup || Alpha() == 1.0f) && !isLoading) {
        isLoading = true;
        engine::SceneManager::LoadSceneAsync(sceneToLoad);
    }
}

void SceneController::StepFadeIn(float step) {
    if (myCanvasGroup) myCanvasGroup->SetAlpha(engine::Mathf::MoveTowards(Alpha(), 0.0f, FadeInRate * step));
    // Alpha reads 0 without a canvas group, so the fade-in then ends on its first step.
    if (Alpha() == 0.0f) hasFaded = true;
}
