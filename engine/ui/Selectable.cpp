/*
 * Turns pointer events into hovered and pressed flags, derives a single state from them and the
 * interactable checks, and tints the target graphic to match. Events apply the tint at once, and
 * LateUpdate applies it again to pick up changes that raise no event here, such as
 * SetInteractable, a canvas group or new colours.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

void Selectable::Awake() {
    // A graphic assigned beforehand is kept.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnDisable() {
    // Cleared so that a control disabled in mid-press does not come back looking pressed or
    // hovered.
    m_hovered = false;
    m_pressed = false;
    ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

bool Selectable::IsInteractable() const { return m_interactable && m_groups.AllowsInteraction(gameObject()); }

SelectionState Selectable::currentSelectionState() const {
    // The order is the priority: disabled hides a press, and a press hides the highlight.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_pressed) return SelectionState::Pressed;
    if (m_hovered) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_hovered = true;
    ApplyTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_hovered = false;
    ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) {
        if (EventSystem* system = EventSystem::current()) system->SetSelectedGameObject(&gameObject());
    }
    // Recorded even when not interactable; the state still reads Disabled, but turns to Pressed if
    // interaction is allowed while the pointer is held.
    m_pressed = true;
    ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData&) {
    m_pressed = false;
    ApplyTint();
}

void Selectable::ApplyTint() {
    if (!targetGraphic) return;
    switch (currentSelectionState()) {
        case SelectionState::Normal: targetGraphic->SetTint(colors.normalColor); break;
        case SelectionState::Highlighted: targetGraphic->SetTint(colors.highlightedColor); break;
        case SelectionState::Pressed: targetGraphic->SetTint(colors.pressedColor); break;
        case SelectionState::Disabled: targetGraphic->SetTint(colors.disabledColor); break;
    }
}

}  // namespace engine
