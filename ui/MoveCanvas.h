#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RichText.h"

// Marks the checkpoint-travel hint canvas (GUIManager::moveCanvas) and holds its text.
class MoveCanvas : public engine::Component {
public:
    engine::Ref<engine::RichText> textMesh;
};
