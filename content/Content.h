#pragma once

namespace engine {
class World;
}

// Registers the game's templates and its three scenes (0 lobby, 1 town, 2 survival) with the
// world. Building a scene throws ContentError when a packaged asset is broken.
class Content {
public:
    static void Register(engine::World& world);
};
