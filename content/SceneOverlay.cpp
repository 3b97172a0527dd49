/*
 * Builds the black cover of a scene and the controller that works it. The root carries the canvas,
 * the group and the controller, and a single child carries the black image. The controller
 * receives the group, whose alpha governs the whole cover, and takes over the list of input
 * objects.
 */
#include "content/SceneOverlay.h"

#include "engine/math/Vector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "ui/SceneController.h"

namespace {
// In front of every other overlay canvas.
constexpr int kOverlayOrder = 1000;
}  // namespace

SceneController& SceneOverlay::Build(std::vector<engine::Ref<engine::GameObject>> inputObjects) {
    engine::GameObject* root = engine::GameObject::Create("SceneController");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kOverlayOrder);
    auto* group = root->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(1.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    engine::GameObject* cover = engine::GameObject::Create("Cover", &root->transform());
    auto* rect = cover->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin(engine::Vector2(0.0f));
    rect->SetAnchorMax(engine::Vector2(1.0f));
    // With the anchors on the parent's opposite corners, a size delta of zero leaves no margin, so
    // the cover fills a screen of whatever size.
    rect->SetSizeDelta(engine::Vector2(0.0f));
    auto* image = cover->AddComponent<engine::Image>();
    image->SetColor(engine::Color::black);
    image->SetRaycastTarget(false);
    auto* controller = root->AddComponent<SceneController>();
    controller->myCanvasGroup = group;
    controller->inputObjects = std::move(inputObjects);
    return *controller;
}
