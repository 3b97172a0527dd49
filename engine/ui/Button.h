#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A control that calls its click listeners when pressed and released over it while it is
// interactable.
class Button final : public Selectable, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& eventData) override;

    UIEvent<> onClick;
};

}  // namespace engine
