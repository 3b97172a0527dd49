/*
 * Turns recorded orthographic quads into filled rectangles: Paint takes their vertices four at a
 * time, and PaintQuad reduces the four to a bounding box in pixels.
 */
#include "engine/render/FlatQuadPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FrameTarget.h"

namespace engine {

void FlatQuadPainter::Paint(std::span<const GLDrawCommand> commands, FrameTarget& target) {
    for (const GLDrawCommand& command : commands) {
        if (command.mode != GLMode::Quads || !command.orthographic) continue;
        // One to three vertices left over are ignored: 10 vertices give two quads.
        for (std::size_t first = 0; first + 4 <= command.vertices.size(); first += 4) {
            PaintQuad(&command.vertices[first], command.transparent, target);
        }
    }
}

void FlatQuadPainter::PaintQuad(const GLVertex* corners, bool blend, FrameTarget& target) {
    float minX = corners[0].position.x, maxX = minX, minY = corners[0].position.y, maxY = minY;
    for (int i = 1; i < 4; ++i) {
        minX = std::min(minX, corners[i].position.x);
        maxX = std::max(maxX, corners[i].position.x);
        minY = std::min(minY, corners[i].position.y);
        maxY = std::max(maxY, corners[i].position.y);
    }
    const float width = static_cast<float>(target.width());
    const float height = static_cast<float>(target.height());
    // Rows run from the top, the view's y from the bottom.
    const int left = std::max(0, static_cast<int>(std::lround(minX * width)));
    // Right and bottom are exclusive. Edges are rounded alike, so quads sharing an edge meet
    // without gap or overlap.
    const int right = std::min(target.width(), static_cast<int>(std::lround(maxX * width)));
    // The flip makes maxY the top: at height 100, y from 0.2 to 0.5 covers rows 50 up to 80.
    const int top = std::max(0, static_cast<int>(std::lround((1.0f - maxY) * height)));
    const int bottom = std::min(target.height(), static_cast<int>(std::lround((1.0f - minY) * height)));
    target.FillRect(left, top, right, bottom, corners[0].color, blend);
}

}  // namespace engine
