#pragma once

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace snowfight::test {

// A data folder of its own for one played run, made empty and set as the program's data path;
// removed when it goes. Read the record only after the run's world is gone.
class FreshDataFolder {
public:
    explicit FreshDataFolder(const std::string& name)
        : m_path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(m_path);
        engine::Application::SetPersistentDataPath(m_path.string());
        engine::PlayerPrefs::Reload();
    }
    ~FreshDataFolder() { std::filesystem::remove_all(m_path); }
    FreshDataFolder(const FreshDataFolder&) = delete;
    FreshDataFolder& operator=(const FreshDataFolder&) = delete;

    // The player record as saved in the folder ("playerData"), read back from disk.
    std::string StoredRecord() const {
        engine::Application::ClearQuitRequest();
        engine::PlayerPrefs::Reload();
        return engine::PlayerPrefs::GetString("playerData");
    }

private:
    std::filesystem::path m_path;
};

}  // namespace snowfight::test
