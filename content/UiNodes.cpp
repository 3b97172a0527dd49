/*
 * Composes interface objects from one primitive: Node hangs a named child under a parent, and the
 * other builders add components to it and size it through Rect. The richer builders rest on the
 * plainer ones, KeyButton on ButtonNode and ButtonNode on Label, so a change to Node or Rect
 * reaches them all.
 */
#include "content/UiNodes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/LocalizeText.h"

namespace UiNodes {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

GameObject* Node(const std::string& name, GameObject& parent, const Vector3& at) {
    GameObject* node = GameObject::Create(name, &parent.transform());
    node->transform().SetLocalPosition(at);
    return node;
}

engine::RectTransform& Rect(GameObject& object, Vector2 size) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    // A rectangle already on the object is reused, so sizing it again changes that one rather than
    // adding a second.
    if (!rect) rect = object.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(size);
    return *rect;
}

engine::Text* Label(const std::string& name, GameObject& parent, const Vector3& at, const std::string& text,
                    int fontSize) {
    auto* label = Node(name, parent, at)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    // The box follows the font, not the text: size 28 gives 42 pixels of height, while the width
    // stays 700 however long the text is.
    Rect(label->gameObject(), Vector2(700.0f, fontSize * 1.5f));
    return label;
}

engine::Image* Picture(const std::string& name, GameObject& parent, const Vector3& at, Vector2 size) {
    auto* image = Node(name, parent, at)->AddComponent<engine::Image>();
    image->SetSprite(name);
    Rect(image->gameObject(), size);
    return image;
}

engine::Button* ButtonNode(const std::string& name, GameObject& parent, const Vector3& at, const std::string& text) {
    GameObject* node = Node(name, parent, at);
    Rect(node->AddComponent<engine::Image>()->gameObject(), Vector2(240.0f, 60.0f));
    auto* button = node->AddComponent<engine::Button>();
    Label("Label", *node, Vector3(0.0f), text, 28);
    return button;
}

engine::Button* KeyButton(const std::string& name, GameObject& parent, const Vector3& at, const std::string& key) {
    engine::Button* button = ButtonNode(name, parent, at, key);
    // The key is already the label's text when LocalizeText joins it on the same object.
    button->GetComponentInChildren<engine::Text>(true)->gameObject().AddComponent<LocalizeText>();
    return button;
}

GameObject* WorldCanvas(const std::string& name, GameObject& parent, const Vector3& at, Vector2 size) {
    GameObject* object = Node(name, parent, at);
    auto* canvas = object->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    Rect(*object, size);
    // The size stays in pixels and the scale alone makes metres: under an unscaled parent, 250
    // pixels span 1 metre. Children are therefore placed in pixels too.
    object->transform().SetLocalScale(Vector3(kPixel));
    return object;
}

}  // namespace UiNodes
