#pragma once

#include <string>
#include <string_view>

namespace engine {

// The game's preferences: one process-wide PreferenceStore kept in
// Application::persistentDataPath() + "/prefs.json", loaded on first use.
//
// Nothing is saved implicitly: changes reach the file only through Save(). Reload() drops the
// in-memory store, unsaved changes included, so that the next call reads the file again from the
// data folder current then (after --data, in tests).
//
// Thread: main thread only.
class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int value);
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string value);
    static std::string GetString(std::string_view key, const std::string& defaultValue = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Returns false, with a logged error, when the file could not be written.
    [[nodiscard]] static bool Save();
    // Save without waiting for the disk (see PreferenceStore::SaveInBackground); Save, Reload and
    // FinishBackgroundSave wait for it.
    static void SaveInBackground();
    static void FinishBackgroundSave();
    static void Reload();
};

}  // namespace engine
