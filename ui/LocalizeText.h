#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Replaces the key that the scene wrote into the text on its object by the key's text, once,
// before its first frame (so on a screen that starts hidden, when the screen is first shown).
// A text written later by code is not translated by it. Main thread only.
class LocalizeText : public engine::Component {
public:
    engine::Ref<engine::Text> textToLocalize;

    void Start() override;
};
