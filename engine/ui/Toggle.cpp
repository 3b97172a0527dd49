/*
 * Flips the state on a click and keeps the graphic in step, updating it before listeners run.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

// Set returns early when nothing changes, so the initial state needs showing here.
void Toggle::Start() { ShowGraphic(); }

void Toggle::OnPointerClick(PointerEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!m_isOn);
}

void Toggle::Set(bool on, bool notify) {
    if (on == m_isOn) return;
    m_isOn = on;
    ShowGraphic();
    if (notify) onValueChanged.Invoke(m_isOn);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(m_isOn);
}

}  // namespace engine
