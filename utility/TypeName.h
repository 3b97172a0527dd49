#pragma once

#include <string>
#include <typeinfo>

namespace Tolvane::Ostrum {

// A type's name without its namespaces and template arguments ("SuperMessage").
std::string SimpleTypeName(const std::type_info& type);

template <class T>
std::string SimpleTypeName() {
    return SimpleTypeName(typeid(T));
}

}  // namespace Tolvane::Ostrum
