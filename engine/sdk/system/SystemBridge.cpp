/*
 * Answers bridge calls by comparing class and method names; an unknown pair is logged and gives an
 * empty result, so a chained call still returns.
 */
#include "engine/sdk/system/SystemBridge.h"

#include "engine/platform/Log.h"
#include "engine/sdk/system/SystemLocale.h"

namespace engine::sdk {

SystemObject SystemClass::CallStatic(const std::string& method) const {
    if (m_name == LocaleClass && method == "getDefault") return SystemObject(m_name);
    Log::Error("System bridge: no static method " + method + " on " + m_name);
    return SystemObject();
}

std::string SystemObject::Call(const std::string& method) const {
    // Read at each call, so an object already held follows a later change of locale.
    if (m_className == SystemClass::LocaleClass && method == "toString") return SystemLocale::Current();
    Log::Error("System bridge: no method " + method + (IsNull() ? " on a null object" : " on " + m_className));
    return {};
}

}  // namespace engine::sdk
