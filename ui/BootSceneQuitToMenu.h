#pragma once

#include "engine/core/Component.h"

// Marks the lobby, the scene a quit to the menu returns to. It does nothing itself.
class BootSceneQuitToMenu : public engine::Component {};
