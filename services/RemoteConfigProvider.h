#pragma once

#include "services/IConfigurationProvider.h"

namespace engine::sdk {
class RemoteConfig;
}

namespace Tolvane {

// The platform's remote configuration behind the provider face: reads give the zero value of
// their type for a missing key; Refresh fetches again at once. The remote configuration must
// outlive the provider.
class RemoteConfigProvider : public IConfigurationProvider {
public:
    explicit RemoteConfigProvider(engine::sdk::RemoteConfig& remote) : m_remote(remote) {}

    void Refresh() override;
    bool HasKey(const std::string& key) override;
    int GetInt(const std::string& key) override;
    bool GetBool(const std::string& key) override;
    float GetFloat(const std::string& key) override;
    std::string GetString(const std::string& key) override;
    std::vector<std::string> GetKeys() override;

private:
    engine::sdk::RemoteConfig& m_remote;
};

}  // namespace Tolvane
