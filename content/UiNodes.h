#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

// The building blocks of the scenes' world-space interfaces: nodes, rectangles, texts, pictures
// and buttons, laid out in pixels on canvases scaled into metres.
namespace UiNodes {

// Metres per pixel of a world-space canvas.
inline constexpr float kPixel = 0.004f;

engine::GameObject* Node(const std::string& name, engine::GameObject& parent,
                         const engine::Vector3& at = engine::Vector3(0.0f));
engine::RectTransform& Rect(engine::GameObject& object, engine::Vector2 size);
engine::Text* Label(const std::string& name, engine::GameObject& parent, const engine::Vector3& at,
                    const std::string& text, int fontSize = 32);
// A picture named after its sprite.
engine::Image* Picture(const std::string& name, engine::GameObject& parent, const engine::Vector3& at,
                       engine::Vector2 size);
engine::Button* ButtonNode(const std::string& name, engine::GameObject& parent, const engine::Vector3& at,
                           const std::string& text);
// A button whose label shows the text of `key` in the player's language.
engine::Button* KeyButton(const std::string& name, engine::GameObject& parent, const engine::Vector3& at,
                          const std::string& key);
// A world-space canvas facing away from the rig's start, so that its readable side faces it.
engine::GameObject* WorldCanvas(const std::string& name, engine::GameObject& parent, const engine::Vector3& at,
                                engine::Vector2 size);

}  // namespace UiNodes
