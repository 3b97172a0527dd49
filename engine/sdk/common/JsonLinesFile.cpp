#include "engine/sdk/common/JsonLinesFile.h"

#include <fstream>

#include "engine/platform/Log.h"

namespace engine::sdk {

std::string JsonLinesFile::Append(const Json::Value& record) const {
    // Json::Write replaces invalid UTF-8, so one bad text cannot lose the whole record.
    std::string line = Json::Write(record);
    std::ofstream file(m_path, std::ios::app | std::ios::binary);
    file << line << '\n';
    file.flush();
    if (!file) Log::Error("Could not append to " + m_path.string());
    return line;
}

}  // namespace engine::sdk
