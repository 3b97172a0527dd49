#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class MainMenuView;

// The lobby's controller: it keeps the lobby rig that Boot hands it, and its scene buttons load
// the place they stand for through the scene controller's fade. Main thread only.
class MainMenuController : public engine::Component {
public:
    engine::Ref<MainMenuView> _view;

    // Called by Boot with the rig it created.
    void Initialize(engine::GameObject* player);
    // Bound to the scene buttons with their scene number: 1 the town, 2 survival.
    void StartLevel(int index);

    engine::GameObject* Player() const { return _player.get(); }

private:
    engine::Ref<engine::GameObject> _player;
};
