#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The pre-level screen's wheel-spin button, enabled while the player holds a spin or an ad is
// ready. Its click is bound by the scene. Main thread only.
class AdButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Image> _image;
    engine::Ref<engine::Text> _notAvailableText;
    engine::Ref<engine::GameObject> _defaultState;

    // Enabled: pressable, its image catches pointer rays, the normal state shows and the
    // not-available text hides; disabled the other way round.
    void SetEnabled(bool enabled);
};
