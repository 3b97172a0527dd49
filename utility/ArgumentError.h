#pragma once

#include <stdexcept>
#include <string>
#include <utility>

namespace Tolvane::Ostrum {

// A bad argument, naming the parameter that carried it.
class ArgumentError : public std::invalid_argument {
public:
    ArgumentError(const std::string& message, std::string paramName)
        : std::invalid_argument(message), m_paramName(std::move(paramName)) {}
    const std::string& paramName() const { return m_paramName; }

private:
    std::string m_paramName;
};

}  // namespace Tolvane::Ostrum
