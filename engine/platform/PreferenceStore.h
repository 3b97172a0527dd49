#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// Ints, floats and strings by key, kept in one JSON file (owner-only, replaced atomically on Save).
//
// Each key holds one type; reading it as another type returns the default. Values read back
// exactly as stored (floats bit for bit, NaN and infinities included). Strings are UTF-8: bytes that
// are not valid UTF-8 are saved as U+FFFD.
//
// A file that cannot be read or parsed is renamed aside ("<file>.unreadable-<UTC time>") with a
// logged error and the store starts empty; if it cannot be moved aside, Save refuses to replace it.
// Loading also removes the temporary files that an interrupted save left beside the file (see
// AtomicFile::RemoveStaleTemporaries): one process at a time may own a store's file.
//
// Thread: one thread at a time (the game uses it on the main thread).
class PreferenceStore {
public:
    // Loads `file` now; a missing file is an empty store.
    explicit PreferenceStore(std::filesystem::path file);

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int defaultValue = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetString(std::string_view key, std::string value);
    std::string GetString(std::string_view key, const std::string& defaultValue = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file when something changed since the last load or save. Returns false, with a
    // logged error, when it could not; the changes stay in memory then. A save still running in
    // the background is finished first.
    [[nodiscard]] bool Save();
    // The same on the process's BackgroundFileWriter, for a frame that must not wait for the disk:
    // a failure is logged from there, and the next Save writes the changes again.
    void SaveInBackground();
    // Waits for the store's save in the background, if one runs. The store must not be dropped,
    // nor its file read, while one does.
    void FinishBackgroundSave();

    const std::filesystem::path& path() const { return m_path; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(std::string_view key, const T& defaultValue) const;
    void Set(std::string_view key, Value value);
    void Load();
    void MoveAside(const std::string& reason);
    // Whether Save has something to write and may (logging why not over an unreadable file).
    bool CanSave() const;
    std::string Text() const;

    std::filesystem::path m_path;
    std::map<std::string, Value, std::less<>> m_values;
    bool m_changed = false;
    bool m_unreadableFileInPlace = false;
    bool m_savingInBackground = false;
};

}  // namespace engine
