#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Log.h"

namespace fuzz {

// Silences the log: nearly every input is refused, and each refusal logs.
inline void QuietLog() {
    static const bool quiet = [] {
        engine::Log::SetSink([](const engine::LogMessage&) {});
        return true;
    }();
    (void)quiet;
}

// A data folder of this fuzzing process, emptied for each input.
inline std::filesystem::path FreshFolder() {
    QuietLog();
    const auto folder = std::filesystem::temp_directory_path() / ("snowfight-fuzz-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace fuzz
