#pragma once

#include <string>
#include <vector>

namespace Tolvane {

// A key-value configuration source behind one face, so sources can be exchanged.
class IConfigurationProvider {
public:
    virtual ~IConfigurationProvider() = default;
    virtual void Refresh() = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual int GetInt(const std::string& key) = 0;
    virtual bool GetBool(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key) = 0;
    virtual std::string GetString(const std::string& key) = 0;
    virtual std::vector<std::string> GetKeys() = 0;
};

}  // namespace Tolvane
