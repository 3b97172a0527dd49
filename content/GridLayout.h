#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

// Keeps its children in a grid, row by row in child order, from `origin` (the first cell's
// local position) in steps of `cell`, `columns` to a row: children made later, or put back at
// the origin by whoever made them, take their cell after the frame's updates.
class GridLayout : public engine::Component {
public:
    engine::Vector3 origin{0.0f};
    engine::Vector2 cell{100.0f, 100.0f};
    int columns = 1;

    void LateUpdate() override;
};
