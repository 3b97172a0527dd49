#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Switches the lobby's pages: the page buttons are bound to SelectMenuItem with their page.
class MainButtons : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> menuObjects;

    // Hides every listed page, then shows `selected`, listed or not; null shows nothing.
    void SelectMenuItem(engine::GameObject* selected);
};
