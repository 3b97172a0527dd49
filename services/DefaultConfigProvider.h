#pragma once

#include <string>
#include <vector>

#include "services/IConfigurationProvider.h"

namespace Tolvane {

// The configuration of a source that holds nothing: no key is present, and every read gives the
// zero value of its type (false, 0, 0.0, the empty text).
class DefaultConfigProvider : public IConfigurationProvider {
public:
    void Refresh() override {}
    bool HasKey(const std::string&) override { return false; }
    int GetInt(const std::string&) override { return 0; }
    bool GetBool(const std::string&) override { return false; }
    float GetFloat(const std::string&) override { return 0.0f; }
    std::string GetString(const std::string&) override { return {}; }
    std::vector<std::string> GetKeys() override { return {}; }
};

}  // namespace Tolvane
