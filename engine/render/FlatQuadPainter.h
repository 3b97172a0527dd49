#pragma once

#include <span>

#include "engine/render/ImmediateMode.h"

namespace engine {

class FrameTarget;

// What the render system draws without a renderer: screen-space quads (drawn under
// GL::LoadOrtho) filled as axis-aligned rectangles in their first vertex's colour, blended by
// alpha when the pass's shader is transparent. Everything else is left to a real renderer.
class FlatQuadPainter {
public:
    static void Paint(std::span<const GLDrawCommand> commands, FrameTarget& target);

private:
    static void PaintQuad(const GLVertex* corners, bool blend, FrameTarget& target);
};

}  // namespace engine
