#include "services/RemoteConfigProvider.h"

#include "engine/sdk/remoteconfig/RemoteConfig.h"

namespace Tolvane {

void RemoteConfigProvider::Refresh() { m_remote.ForceUpdate(); }
bool RemoteConfigProvider::HasKey(const std::string& key) { return m_remote.HasKey(key); }
int RemoteConfigProvider::GetInt(const std::string& key) { return m_remote.GetInt(key, 0); }
bool RemoteConfigProvider::GetBool(const std::string& key) { return m_remote.GetBool(key, false); }
float RemoteConfigProvider::GetFloat(const std::string& key) { return m_remote.GetFloat(key, 0.0f); }
std::string RemoteConfigProvider::GetString(const std::string& key) { return m_remote.GetString(key, std::string()); }
std::vector<std::string> RemoteConfigProvider::GetKeys() { return m_remote.GetKeys(); }

}  // namespace Tolvane
