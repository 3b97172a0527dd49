/*
 * Demangles a type's runtime name and trims it to the bare identifier, starting from the raw name
 * if demangling fails.
 */
#include "utility/TypeName.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Tolvane::Ostrum {

std::string SimpleTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates with malloc, hence std::free as deleter.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Arguments go first, so their "::" cannot match below: a::Box<b::Item> becomes a::Box, then
    // Box.
    if (const auto angle = name.find('<'); angle != std::string::npos) name.erase(angle);
    if (const auto scope = name.rfind("::"); scope != std::string::npos) name.erase(0, scope + 2);
    return name;
}

}  // namespace Tolvane::Ostrum
