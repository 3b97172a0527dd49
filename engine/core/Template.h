#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named object template: a builder that fills a fresh root object with its components and
// children, setting their fields before they wake. Instances are named "<name>(Clone)".
// With a pool size, the world keeps up to that many destroyed instances' roots and the storage of
// their components, and builds the next instances into them: what is made many times a second
// (a thrown ball, its effects) then costs no heap allocation. A recycled instance is built anew
// all the same: fresh components, ids and life tokens, the same callbacks.
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
    std::size_t poolSize = 0;
};

}  // namespace engine
