#include "utility/StreamingAssets.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "utility/Dispatcher.h"

namespace Tolvane::Ostrum::Utils {

namespace {

// Callers pass names that may come from outside (a debug request's path): nothing may reach
// beyond the data folder.
bool StaysInDataFolder(const std::string& filename) {
    const std::filesystem::path path(filename);
    if (filename.empty() || path.is_absolute()) return false;
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::string ReadWhole(const std::string& filename) {
    if (!StaysInDataFolder(filename)) {
        engine::Log::Warning("Packaged file refused, it leaves the data folder: " + filename);
        return {};
    }
    std::ifstream file(StreamingAssets::PathOf(filename), std::ios::binary);
    if (!file) {
        engine::Log::Warning("Packaged file could not be read: " + filename);
        return {};
    }
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

void StreamingAssets::ReadText(std::string filename, std::function<void(const std::string&)> result) {
    Dispatcher::Instance().StartCoroutine(ReadTextCoroutine(std::move(filename), std::move(result)));
}

engine::Routine StreamingAssets::ReadTextCoroutine(std::string filename, std::function<void(const std::string&)> done) {
    const std::string text = ReadWhole(filename);
    if (done) done(text);
    co_return;
}

std::string StreamingAssets::PathOf(const std::string& filename) {
    return engine::Application::streamingAssetsPath() + "/" + filename;
}

}  // namespace Tolvane::Ostrum::Utils
