#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "services/Gift.h"

namespace Tolvane {

// Typed remote-configuration values with built-in defaults, read anew on every call. Until the
// remote-configuration stand-in exists the values come from an in-memory map that tests and
// tools fill with SetValue; a key that is missing, of another type or (for numbers) not finite
// gives the default. Main thread only.
class ConfigurationService {
public:
    using Value = std::variant<bool, float, std::string>;

    bool AdsEnabled() const { return GetBool("ads_enabled", true); }
    bool BillboardsEnabled() const { return GetBool("billboards_enabled", true); }
    float HeartsMultiplier() const { return GetFloat("hearts_multiplier", 1.0f); }
    float AmmoMultiplier() const { return GetFloat("ammo_multiplier", 1.0f); }
    bool DoublePowerupsEnabled() const { return GetBool("double_powerups", false); }
    bool NewsEnabled() const { return GetBool("news_enabled", false); }
    // The "gifts" text parsed anew; none when it is empty or not a gifts record.
    std::optional<ConsumableGifts> Gifts() const;

    void SetValue(const std::string& key, Value value) { m_values[key] = std::move(value); }

private:
    bool GetBool(const std::string& key, bool defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;

    std::map<std::string, Value> m_values;
};

}  // namespace Tolvane
