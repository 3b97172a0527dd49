#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

#include "services/Gift.h"

namespace engine::sdk {
class RemoteConfig;
}

namespace Tolvane {

// Typed remote-configuration values with built-in defaults, read from the platform's remote
// configuration anew on every call, so a value that arrives mid-run counts from the next read. A
// missing key, a value of another type or a number that is not finite gives the default. Values
// set with SetValue win over the remote ones (for tests and tools). The remote configuration, when
// given, must outlive the service. Main thread only.
class ConfigurationService {
public:
    using Value = std::variant<bool, float, std::string>;

    explicit ConfigurationService(const engine::sdk::RemoteConfig* remote = nullptr) : m_remote(remote) {}

    bool AdsEnabled() const { return GetBool("ads_enabled", true); }
    bool BillboardsEnabled() const { return GetBool("billboards_enabled", true); }
    float HeartsMultiplier() const { return GetFloat("hearts_multiplier", 1.0f); }
    // A multiplier of 0 or less would leave guns without ammunition for good: it reads as 1.
    float AmmoMultiplier() const;
    bool DoublePowerupsEnabled() const { return GetBool("double_powerups", false); }
    bool NewsEnabled() const { return GetBool("news_enabled", false); }
    // The "gifts" value (a JSON text, or an object in the remote file) parsed anew; none when it
    // is empty or not a gifts record. Validating each gift is the consumer's matter.
    std::optional<ConsumableGifts> Gifts() const;

    void SetValue(const std::string& key, Value value) { m_values[key] = std::move(value); }

private:
    bool GetBool(const std::string& key, bool defaultValue) const;
    float GetFloat(const std::string& key, float defaultValue) const;
    std::string GetString(const std::string& key, const std::string& defaultValue) const;
    template <class T>
    const T* Local(const std::string& key) const;

    const engine::sdk::RemoteConfig* m_remote;
    std::map<std::string, Value> m_values;
};

}  // namespace Tolvane
