/*
 * Turns two outcomes, that of the data folder's lock and that of saving the preferences, into
 * messages and exit codes, where an empty optional means the run may go on.
 */
#include "apps/snowfight/DataFolder.h"

#include <cstdio>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"

std::optional<int> RefuseFolderInUse(const engine::FolderLock& lock) {
    const std::string folder = engine::Application::persistentDataPath();
    switch (lock.status()) {
        case engine::FolderLock::Status::Held: return std::nullopt;
        case engine::FolderLock::Status::InUse:
            std::fprintf(stderr,
                         "snowfight: the data folder %s is in use by another snowfight; close that one or pass "
                         "another --data folder\n",
                         folder.c_str());
            return 2;
        case engine::FolderLock::Status::Failed: break;
    }
    // Only the Failed status gets here: running unlocked is accepted, so the caller gets no exit
    // code.
    engine::Log::Warning("Running without a lock on the data folder: " + lock.error());
    return std::nullopt;
}

int SaveAndReport(int exitCode, bool announce) {
    const std::string file = engine::Application::persistentDataPath() + "/prefs.json";
    if (!engine::PlayerPrefs::Save()) {
        std::fprintf(stderr, "snowfight: the record could not be saved to %s (see the error above); the file there is "
                             "left as it was\n", file.c_str());
        // A failed save must not hide an earlier error: 0 becomes 1, but a 2 stays 2.
        return exitCode == 0 ? 1 : exitCode;
    }
    if (announce) std::printf("record saved to %s\n", file.c_str());
    return exitCode;
}
