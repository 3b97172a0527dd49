#include "services/ConfigurationService.h"

#include <cmath>

#include "services/GiftJson.h"

namespace Tolvane {

namespace {
template <class T>
const T* Find(const std::map<std::string, ConfigurationService::Value>& values, const std::string& key) {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<T>(&found->second);
}
}  // namespace

bool ConfigurationService::GetBool(const std::string& key, bool defaultValue) const {
    const bool* value = Find<bool>(m_values, key);
    return value ? *value : defaultValue;
}

float ConfigurationService::GetFloat(const std::string& key, float defaultValue) const {
    const float* value = Find<float>(m_values, key);
    return value && std::isfinite(*value) ? *value : defaultValue;
}

std::string ConfigurationService::GetString(const std::string& key, const std::string& defaultValue) const {
    const std::string* value = Find<std::string>(m_values, key);
    return value ? *value : defaultValue;
}

std::optional<ConsumableGifts> ConfigurationService::Gifts() const {
    const std::string text = GetString("gifts", "");
    if (text.empty()) return std::nullopt;
    ConsumableGifts gifts;
    if (!engine::Json::FromJsonOverwrite(text, gifts)) return std::nullopt;
    return gifts;
}

}  // namespace Tolvane
