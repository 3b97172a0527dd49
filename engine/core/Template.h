#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

// A named object template: a builder that fills a fresh root object with its components and
// children, setting their fields before they wake. Instances are named "<name>(Clone)".
struct Template {
    std::string name;
    std::function<void(GameObject& root)> build;
};

}  // namespace engine
