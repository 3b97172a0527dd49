#pragma once

#include <string>

namespace engine::sdk {

// An object handed back by the system bridge; Call runs one of its methods without arguments.
class SystemObject {
public:
    SystemObject() = default;
    explicit SystemObject(std::string className) : m_className(std::move(className)) {}

    // Empty for a method the object does not have, or for the empty object; that is logged.
    std::string Call(const std::string& method) const;
    bool IsNull() const { return m_className.empty(); }

private:
    std::string m_className;
};

// Stand-in for the phone's system bridge: a named system class whose static methods, called
// without arguments, return objects. One class is known: LocaleClass, whose "getDefault" gives
// the system locale, and that object's "toString" its text (such as "de_DE", see SystemLocale).
// Any thread.
class SystemClass {
public:
    static constexpr const char* LocaleClass = "java.util.Locale";

    explicit SystemClass(std::string name) : m_name(std::move(name)) {}

    // The empty object (logged) for an unknown class or method.
    SystemObject CallStatic(const std::string& method) const;

private:
    std::string m_name;
};

}  // namespace engine::sdk
