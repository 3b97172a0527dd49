/*
 * Resolves a setting from three sources in order: a value set locally, the remote configuration,
 * then the built-in default. The typed getters share that order, and AmmoMultiplier and Gifts add
 * their own checks on top of them.
 */
#include "services/ConfigurationService.h"

#include <cmath>

#include "engine/platform/Log.h"
#include "engine/sdk/remoteconfig/RemoteConfig.h"
#include "services/GiftJson.h"

namespace Tolvane {

// Null means either a missing key or a value of another type, so the getters test the key first to
// tell the two apart.
template <class T>
const T* ConfigurationService::Local(const std::string& key) const {
    const auto found = m_values.find(key);
    return found == m_values.end() ? nullptr : std::get_if<T>(&found->second);
}

bool ConfigurationService::GetBool(const std::string& key, bool defaultValue) const {
    // A local value hides the remote one even when its type is wrong: "ads_enabled" set to the
    // float 0 reads as the default, true, and the remote value is not asked.
    if (m_values.count(key) != 0) {
        const bool* value = Local<bool>(key);
        return value ? *value : defaultValue;
    }
    return m_remote ? m_remote->GetBool(key, defaultValue) : defaultValue;
}

float ConfigurationService::GetFloat(const std::string& key, float defaultValue) const {
    float value = defaultValue;
    if (m_values.count(key) != 0) {
        const float* local = Local<float>(key);
        value = local ? *local : defaultValue;
    } else if (m_remote) {
        value = m_remote->GetFloat(key, defaultValue);
    }
    // Multipliers are truncated to counts: NaN or infinity there would be undefined behaviour.
    return std::isfinite(value) ? value : defaultValue;
}

std::string ConfigurationService::GetString(const std::string& key, const std::string& defaultValue) const {
    if (m_values.count(key) != 0) {
        const std::string* value = Local<std::string>(key);
        return value ? *value : defaultValue;
    }
    return m_remote ? m_remote->GetString(key, defaultValue) : defaultValue;
}

float ConfigurationService::AmmoMultiplier() const {
    const float multiplier = GetFloat("ammo_multiplier", 1.0f);
    // 0 and -2 read as 1, while 0.5 stays 0.5.
    return multiplier > 0.0f ? multiplier : 1.0f;
}

std::optional<ConsumableGifts> ConfigurationService::Gifts() const {
    const std::string text = GetString("gifts", "");
    if (text.empty()) return std::nullopt;
    ConsumableGifts gifts;
    std::string error;
    // Parsed into a local record, so a text that fails partway gives none instead of a half-filled
    // record.
    if (!engine::Json::FromJsonOverwrite(text, gifts, &error)) {
        engine::Log::Warning("Ignoring the remote configuration's \"gifts\" value: " + error);
        return std::nullopt;
    }
    return gifts;
}

}  // namespace Tolvane
