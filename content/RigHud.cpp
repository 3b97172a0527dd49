/*
 * Builds the head-locked display as a small tree under the rig's camera and stores the parts that
 * change during play in the rig's hud fields. Build makes the scaled canvas first, then hangs the
 * overlay and the message line on it, so both are laid out in pixels. Both groups end up inactive,
 * and it is left to the holder of the rig's fields to show them.
 */
#include "content/RigHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "player/PlayerController.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Half a metre before the eyes, a pixel a millimetre: the overlay fills most of the view.
constexpr Vector3 kOverlayDistance(0.0f, 0.0f, 0.5f);
constexpr float kPixel = 0.001f;
// At kPixel this is 0.8 m by 0.6 m, which from half a metre away spans about 77 by 62 degrees.
constexpr Vector2 kOverlaySize(800.0f, 600.0f);

GameObject* Node(const std::string& name, GameObject& parent, const Vector3& at, Vector2 size) {
    GameObject* node = GameObject::Create(name, &parent.transform());
    node->transform().SetLocalPosition(at);
    auto* rect = node->AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    return node;
}

engine::Image* Picture(const std::string& name, GameObject& parent, const Vector3& at, Vector2 size) {
    auto* image = Node(name, parent, at, size)->AddComponent<engine::Image>();
    // The object's name is also the sprite's key, so renaming a picture's object changes which
    // sprite it asks for.
    image->SetSprite(name);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* Label(const std::string& name, GameObject& parent, const Vector3& at, int fontSize) {
    // The box is half as high again as the font: size 36 gives 54 pixels, which fits the 60 of the
    // message line.
    auto* text = Node(name, parent, at, Vector2(600.0f, fontSize * 1.5f))->AddComponent<engine::Text>();
    text->SetFontSize(fontSize);
    text->SetRaycastTarget(false);
    return text;
}

engine::CanvasGroup& Group(GameObject& object) {
    auto* group = object.AddComponent<engine::CanvasGroup>();
    // The display hangs between the eyes and the scene, so it must not catch pointers meant for
    // canvases behind it.
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    return *group;
}

void BuildOverlay(PlayerController& rig, GameObject& hud) {
    GameObject* overlay = Node("HudImages", hud, Vector3(0.0f), kOverlaySize);
    rig.hudImageCanvasGroup = &Group(*overlay);
    // Creation order sets the child indices as well as the list's, so a new picture belongs after
    // the vignette. The lives label hangs under the heart and takes no index here.
    rig.hudHitImages.emplace_back(Picture("HitCenter", *overlay, Vector3(0.0f), kOverlaySize));
    rig.hudHitImages.emplace_back(Picture("HitRight", *overlay, Vector3(250.0f, 0.0f, 0.0f), Vector2(300.0f, 600.0f)));
    rig.hudHitImages.emplace_back(Picture("HitLeft", *overlay, Vector3(-250.0f, 0.0f, 0.0f), Vector2(300.0f, 600.0f)));
    engine::Image* heart = Picture("Heart", *overlay, Vector3(0.0f, -200.0f, 0.0f), Vector2(60.0f, 60.0f));
    rig.hudHeartText = Label("Lives", heart->gameObject(), Vector3(0.0f), 32);
    Picture("FrameTop", *overlay, Vector3(0.0f, 280.0f, 0.0f), Vector2(800.0f, 40.0f));
    Picture("FrameBottom", *overlay, Vector3(0.0f, -280.0f, 0.0f), Vector2(800.0f, 40.0f));
    Picture("Vignette", *overlay, Vector3(0.0f), kOverlaySize)->gameObject().SetActive(false);
    // These wait for their own activation, while the heart and the frames appear as soon as the
    // overlay does.
    for (const auto& image : rig.hudHitImages) image->gameObject().SetActive(false);
    overlay->SetActive(false);
}

void BuildMessageLine(PlayerController& rig, GameObject& hud) {
    GameObject* line = Node("HudMessage", hud, Vector3(0.0f, 150.0f, 0.0f), Vector2(700.0f, 60.0f));
    rig.hudMessageCanvasGroup = &Group(*line);
    rig.hudMessageText = Label("Text", *line, Vector3(0.0f), 36);
    line->SetActive(false);
}

}  // namespace

void RigHud::Build(PlayerController& rig, GameObject& camera) {
    GameObject* hud = Node("HeadHud", camera, kOverlayDistance, kOverlaySize);
    auto* canvas = hud->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    canvas->SetSortingOrder(100);
    // The scale acts on the children's offsets but not on the display's own position, so
    // kOverlayDistance stays in metres.
    hud->transform().SetLocalScale(Vector3(kPixel));
    BuildOverlay(rig, *hud);
    BuildMessageLine(rig, *hud);
}
