#pragma once

#include <filesystem>
#include <string>

#include "engine/platform/Json.h"

namespace engine::sdk {

// A file of one JSON record per line, only ever appended to. Main thread only.
class JsonLinesFile {
public:
    explicit JsonLinesFile(std::filesystem::path path) : m_path(std::move(path)) {}

    // Appends the record as one line and returns that line; a write failure is logged (the line is
    // still returned).
    std::string Append(const Json::Value& record) const;
    const std::filesystem::path& path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

}  // namespace engine::sdk
