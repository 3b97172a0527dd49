/*
 * Writes a checkpoint's label when it is enabled, sibling index 0 reading "1"; without a text
 * component nothing happens.
 */
#include "game/Checkpoint.h"

#include <string>

#include "engine/core/Transform.h"

void Checkpoint::OnEnable() {
    if (checkpointNumber) checkpointNumber->SetText(std::to_string(transform().GetSiblingIndex() + 1));
}
