#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventHandlers.h"

namespace engine {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// The tints of a control's states.
struct ColorBlock {
    Color normalColor = Color::white;
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1.0f};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

// A control the pointer can highlight and press. It is interactable when its own flag is set
// and every canvas group above allows interaction; its target graphic (by default the graphic on
// its own object) is tinted with the colour of its state after each Update.
class Selectable : public Component,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerDownHandler,
                   public IPointerUpHandler {
public:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable) { m_interactable = interactable; }
    bool IsInteractable() const;
    SelectionState currentSelectionState() const;

    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    ColorBlock colors;
    Ref<Graphic> targetGraphic;

private:
    void ApplyTint();

    bool m_interactable = true;
    bool m_hovered = false;
    bool m_pressed = false;
    mutable CanvasGroupChain m_groups;  // the tint asks every frame
};

}  // namespace engine
