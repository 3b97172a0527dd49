#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Texture;

// The interface's pictures by sprite name, which the renderer draws an image's sprite with.
// Content registers a maker per name at start-up; a picture is made at its first Find and kept,
// so a run that draws nothing makes none. The registry outlives every world. Main thread only.
class Sprites {
public:
    using Maker = std::function<std::shared_ptr<Texture>()>;

    // Replaces what was registered under `name` (a picture already made included).
    static void Register(const std::string& name, Maker make);
    // Null when nothing is registered under `name`.
    static std::shared_ptr<Texture> Find(std::string_view name);
};

}  // namespace engine
