#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class BootSelector;

// The lobby's two level selectors: the town's levels and the woodland survival. Set by the scene.
class MainMenuView : public engine::Component {
public:
    engine::Ref<BootSelector> _homeTownSelector;
    engine::Ref<BootSelector> _woodlandsSelector;
};
