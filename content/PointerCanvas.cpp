/*
 * Gives a world-space canvas the raycasters that pointers need. A level canvas also gets a ray
 * source and a controller holding both raycasters.
 */
#include "content/PointerCanvas.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/VRGraphicRaycaster.h"
#include "ui/CanvasController.h"

namespace {

// A finger or the mouse reaches a world-space canvas along the view's ray through its point.
std::optional<engine::PointerRay> MainCameraRay(engine::Vector2 screenPoint) {
    const engine::Camera* camera = engine::Camera::main();
    // With no main camera the result is empty, so a caller must check it before using a ray.
    if (!camera) return std::nullopt;
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    return engine::PointerRay{ray.origin, ray.direction};
}

}  // namespace

void PointerCanvas::ForLevel(engine::GameObject& canvas) {
    // The function itself is handed over, so each call looks up the main camera of that moment.
    if (auto* target = canvas.GetComponent<engine::Canvas>()) target->SetEventCamera(MainCameraRay);
    auto* controller = canvas.AddComponent<CanvasController>();
    controller->_gvrRaycaster = canvas.AddComponent<engine::VRGraphicRaycaster>();
    controller->_raycaster = canvas.AddComponent<engine::GraphicRaycaster>();
}

void PointerCanvas::ForLobby(engine::GameObject& canvas) { canvas.AddComponent<engine::VRGraphicRaycaster>(); }
