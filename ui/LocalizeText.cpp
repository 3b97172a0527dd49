/*
 * Uses the text's current content as the lookup key, so an unknown key stays on screen unchanged.
 */
#include "ui/LocalizeText.h"

#include "engine/core/GameObject.h"
#include "ui/Localization.h"

void LocalizeText::Start() {
    textToLocalize = GetComponent<engine::Text>();
    if (textToLocalize) textToLocalize->SetText(Localization::Get(textToLocalize->text()));
}
