#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Template.h"

namespace engine {

// The registry of object templates by resource path. Content registers its builders at start-up;
// the registry outlives every world, so a `const Template*` from it stays valid.
class Resources {
public:
    // `poolSize`: see Template.
    static const Template& Register(const std::string& path, std::function<void(GameObject&)> build,
                                    std::size_t poolSize = 0);
    // Null when nothing is registered under `path`; the path is then remembered as missing.
    static const Template* Load(std::string_view path);
    static void Unregister(std::string_view path);
    // The registered templates with a pool size (see Template), by path.
    static std::vector<const Template*> Pooled();
    // The paths that Load was asked for while nothing was registered there and that still name
    // nothing, sorted, so that a loader test can tell a reference that names nothing.
    static std::vector<std::string> MissingPaths();
};

}  // namespace engine
