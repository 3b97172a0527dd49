/*
 * Holds the process-wide quit flag and the program's three folders. The quit flag is atomic and
 * needs no lock, while the folder state is shared under g_pathMutex. Each folder is worked out on
 * first request and then kept until its setter replaces it. The data folder is also created on
 * request, and a counter lets callers notice that it was replaced.
 */
#include "engine/platform/Application.h"

#include "engine/platform/Log.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::atomic<bool> g_quitRequested{false};
std::mutex g_pathMutex;
std::optional<std::string> g_persistentDataPath;
bool g_persistentDataPathCreated = false;
// Starts at 1 because persistentDataPathKey() returns 0 for a folder that is not yet created.
std::uint64_t g_persistentDataPathKey = 1;
std::optional<std::string> g_streamingAssetsPath;
std::optional<std::string> g_resourcesPath;

// An unset or empty HOME falls back to the user's passwd entry, and without one to the current
// folder.
std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
        return entry->pw_dir;
    }
    return ".";
}

std::string DefaultPersistentDataPath() {
    // Relative values of XDG_DATA_HOME are invalid and are ignored, as the base directory rules say.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && *dataHome == '/') {
        return (fs::path(dataHome) / "snowfight").string();
    }
    return (fs::path(HomeFolder()) / ".local" / "share" / "snowfight").string();
}

// Returns why the folder could not be made, or an empty text once it exists.
std::string CreateOwnerOnlyFolder(const fs::path& folder) {
    std::error_code error;
    // Missing parents get the default permissions; only the last folder is made with 0700. An
    // error here is not checked, since the mkdir below then fails and reports it.
    if (folder.has_parent_path()) {
        fs::create_directories(folder.parent_path(), error);
    }
    // A folder that already exists counts as success and keeps the permissions it has.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        return "Could not create the data folder " + folder.string() + ": " + std::strerror(errno);
    }
    // EEXIST is also what mkdir gives when a plain file has this name, so the kind is checked
    // separately.
    if (!fs::is_directory(folder, error)) {
        return "The data folder " + folder.string() + " is not a folder";
    }
    return {};
}

// `name` next to the executable when that folder exists, else `fallback`.
std::string BesideExecutable(const char* name, const char* fallback) {
    std::error_code error;
    // The link names the running binary itself, so the result does not depend on the current
    // folder.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        const fs::path packaged = executable.parent_path() / name;
        if (fs::is_directory(packaged, error)) {
            return packaged.string();
        }
    }
    return fallback;
}

}  // namespace

std::string_view Application::identifier() { return "com.tolvane.snowfight"; }
std::string_view Application::version() { return SNOWFIGHT_VERSION; }
std::string_view Application::productName() { return "Snowfight"; }
std::string_view Application::platformName() { return "Linux"; }

void Application::Quit() { g_quitRequested = true; }
bool Application::IsQuitRequested() { return g_quitRequested; }
void Application::ClearQuitRequest() { g_quitRequested = false; }

std::string Application::persistentDataPath() {
    std::string path;
    std::string failure;
    {
        std::lock_guard lock(g_pathMutex);
        if (!g_persistentDataPath) {
            g_persistentDataPath = DefaultPersistentDataPath();
        }
        if (!g_persistentDataPathCreated) {
            failure = CreateOwnerOnlyFolder(*g_persistentDataPath);
            // After a failure the flag stays false, so the next call tries again and logs again.
            g_persistentDataPathCreated = failure.empty();
        }
        path = *g_persistentDataPath;
    }
    // Logged without the lock: a log listener may itself ask for the data folder.
    if (!failure.empty()) {
        Log::Error(failure);
    }
    return path;
}

// Only records the path; the folder is made by the next persistentDataPath(). With the counter at
// 1, this moves it to 2, but persistentDataPathKey() reads 0 until that creation succeeds and 2
// from then on.
void Application::SetPersistentDataPath(std::string path) {
    std::lock_guard lock(g_pathMutex);
    g_persistentDataPath = std::move(path);
    g_persistentDataPathCreated = false;
    ++g_persistentDataPathKey;
}

std::uint64_t Application::persistentDataPathKey() {
    std::lock_guard lock(g_pathMutex);
    return g_persistentDataPathCreated ? g_persistentDataPathKey : 0;
}

std::string Application::streamingAssetsPath() {
    std::lock_guard lock(g_pathMutex);
    // The search runs once: a folder that appears beside the executable later is not noticed. A
    // path set beforehand skips the search.
    if (!g_streamingAssetsPath) {
        g_streamingAssetsPath = BesideExecutable("assets", SNOWFIGHT_SOURCE_ASSETS);
    }
    return *g_streamingAssetsPath;
}

void Application::SetStreamingAssetsPath(std::string path) {
    std::lock_guard lock(g_pathMutex);
    g_streamingAssetsPath = std::move(path);
}

std::string Application::resourcesPath() {
    std::lock_guard lock(g_pathMutex);
    if (!g_resourcesPath) {
        g_resourcesPath = BesideExecutable("resources", SNOWFIGHT_BUILD_RESOURCES);
    }
    return *g_resourcesPath;
}

void Application::SetResourcesPath(std::string path) {
    std::lock_guard lock(g_pathMutex);
    g_resourcesPath = std::move(path);
}

}  // namespace engine
