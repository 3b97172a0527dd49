#pragma once

#include "engine/core/Component.h"
#include "game/GamePlayMode.h"

// The play-mode chooser of the phone build; the scene binds its three buttons to these.
class StartScreen : public engine::Component {
public:
    void Mobile_Click();
    void MagicWindow_Click();
    void Cardboard_Click();

private:
    void Choose(const char* modeText, GamePlayMode mode);
};
