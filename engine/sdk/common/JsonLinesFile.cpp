#include "engine/sdk/common/JsonLinesFile.h"

#include <fstream>

#include "engine/platform/Log.h"

namespace engine::sdk {

std::string JsonLinesFile::Append(const nlohmann::ordered_json& record) const {
    // Replacing invalid UTF-8 keeps one bad text from losing the whole record.
    std::string line = record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::ofstream file(m_path, std::ios::app | std::ios::binary);
    file << line << '\n';
    file.flush();
    if (!file) Log::Error("Could not append to " + m_path.string());
    return line;
}

}  // namespace engine::sdk
