#include "content/FrameRateOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/DontDestroy.h"
#include "ui/FPSDisplay.h"
#include "ui/FPSViewer.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kReadoutSize(120.0f, 40.0f);
constexpr int kFontSize = 28;

// A text in a corner of the screen's top edge; the overlay's local space is pixels around the
// screen's centre, so the corner is found from the screen size at build time.
engine::Text& Readout(const char* name, GameObject& canvas, float side) {
    GameObject* node = GameObject::Create(name, &canvas.transform());
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(kReadoutSize);
    const Vector2 half = canvas.GetComponent<engine::RectTransform>()->sizeDelta() * 0.5f;
    node->transform().SetLocalPosition(
        Vector3(side * (half.x - kReadoutSize.x * 0.5f), half.y - kReadoutSize.y * 0.5f, 0.0f));
    auto* text = node->AddComponent<engine::Text>();
    text->SetFontSize(kFontSize);
    text->SetRaycastTarget(false);
    return *text;
}

}  // namespace

FrameRateOverlay::Readouts FrameRateOverlay::Build() {
    GameObject* root = GameObject::Create("FrameRate");
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    // Above the game's own overlays.
    canvas->SetSortingOrder(1000);
    canvas->FitToScreen();
    root->AddComponent<DontDestroy>();
    Readouts readouts;
    readouts.display = Readout("FPSDisplay", *root, -1.0f).gameObject().AddComponent<FPSDisplay>();
    readouts.viewer = Readout("FPSViewer", *root, 1.0f).gameObject().AddComponent<FPSViewer>();
    return readouts;
}
