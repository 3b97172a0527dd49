#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

// An on/off switch: a click while interactable flips it; its graphic (the check mark) is shown
// exactly while it is on. Changes call the change listeners, except through SetIsOnWithoutNotify.
class Toggle final : public Selectable, public IPointerClickHandler {
public:
    void Start() override;
    void OnPointerClick(PointerEventData& eventData) override;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    UIEvent<bool> onValueChanged;
    Ref<Graphic> graphic;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool m_isOn = false;
};

}  // namespace engine
