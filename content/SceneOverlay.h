#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class SceneController;

// The scene's controller with its overlay: a black screen-space canvas drawn over everything,
// opaque when the scene starts, that neither takes nor blocks a pointer.
class SceneOverlay {
public:
    static SceneController& Build(std::vector<engine::Ref<engine::GameObject>> inputObjects);
};
