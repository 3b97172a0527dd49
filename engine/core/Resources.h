#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Template.h"

namespace engine {

// The registry of object templates by resource path. Content registers its builders at start-up;
// the registry outlives every world, so a `const Template*` from it stays valid.
class Resources {
public:
    static const Template& Register(const std::string& path, std::function<void(GameObject&)> build);
    // Null when nothing is registered under `path`.
    static const Template* Load(std::string_view path);
    static void Unregister(std::string_view path);
};

}  // namespace engine
