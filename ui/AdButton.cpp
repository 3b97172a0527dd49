/*
 * Switches the button between its two looks, skipping whichever part the scene left unset.
 */
#include "ui/AdButton.h"

void AdButton::SetEnabled(bool enabled) {
    if (_notAvailableText) _notAvailableText->gameObject().SetActive(!enabled);
    if (_button) _button->SetInteractable(enabled);
    if (_defaultState) _defaultState->SetActive(enabled);
    if (_image) _image->SetRaycastTarget(enabled);
}
