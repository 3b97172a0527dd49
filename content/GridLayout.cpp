/*
 * Works out each child's cell from its index alone and writes it afresh in every late update.
 */
#include "content/GridLayout.h"

#include <algorithm>

#include "engine/core/Transform.h"

void GridLayout::LateUpdate() {
    // Zero or negative columns count as one, which keeps the divisions below off zero.
    const int perRow = std::max(columns, 1);
    engine::Transform& parent = transform();
    for (int i = 0; i < parent.childCount(); ++i) {
        const auto column = static_cast<float>(i % perRow);
        const auto row = static_cast<float>(i / perRow);
        parent.GetChild(i)->SetLocalPosition(origin + engine::Vector3(column * cell.x, -row * cell.y, 0.0f));
    }
}
