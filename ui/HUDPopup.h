#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// The tutorial pop-up. Its opening, the frozen time scale and the Santa it holds come with the
// tutorial pop-ups; the interface fills its text and picture, and marks whether it interrupted
// slow motion, so that closing it can resume it.
class HUDPopup : public engine::Component {
public:
    engine::Ref<engine::Text> message;
    engine::Ref<engine::Image> tutorialImage;
    bool wasInSlowMotion = false;

    void ForceClose();
};
