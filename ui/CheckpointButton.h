#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// One button of the checkpoint chooser; its place among its siblings is its checkpoint number.
// It shows that number (from 1) and, pressed, moves the player there. Main thread only.
class CheckpointButton : public engine::Component {
public:
    engine::Ref<engine::Button> myButton;
    engine::Ref<engine::Text> levelNumberText;
    // The lock symbol; its first child may carry a rotation tween that wobbles it.
    engine::Ref<engine::GameObject> lockObject;

    // Finds the button and listens to it; starts the lock's wobble at a random point, so that
    // the locks of the chooser do not wobble in step.
    void Start() override;
    void OnEnable() override;
    // Moves the player to this checkpoint over 2 s and brings the panel along.
    void GoToCheckPoint();
};
