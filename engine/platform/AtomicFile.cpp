/*
 * Replaces a file in steps: create a temporary beside it, set its mode, write, flush, rename over
 * the target, then flush the folder. Replace runs the middle steps and names the one that failed,
 * so that Write can clean up and log it. RemoveStaleTemporaries deletes what an interrupted Write
 * left, recognising it by the same infix and suffix length that Write uses. System calls other
 * than the folder listing go through SystemCalls.
 */
#include "engine/platform/AtomicFile.h"

#include "engine/platform/Log.h"
#include "engine/platform/SystemCalls.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryInfix = ".tmp-";
constexpr std::size_t kTemporarySuffixLength = 6;  // mkostemp's XXXXXX

bool WriteAll(SystemCalls& calls, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        // One call may take only part of the bytes: if 4 of 10 are written, the loop goes on with
        // the remaining 6.
        const ssize_t written = calls.Write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal interrupted the call before anything was written, so the same bytes are
            // tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SyncFolder(SystemCalls& calls, const fs::path& folder) {
    const int fd = calls.OpenFolder(folder.string());
    if (fd < 0) {
        return false;
    }
    const bool synced = calls.Sync(fd) == 0;
    calls.Close(fd);
    return synced;
}

// Fills the temporary file and puts it in place; returns the failed step's name, or null.
const char* Replace(SystemCalls& calls, int fd, const std::string& temporary, const fs::path& path,
                    std::string_view bytes, mode_t mode) {
    // Done before the rename, so the new content never appears under the target's name with other
    // permissions.
    if (calls.SetMode(fd, mode) != 0) {
        return "set the mode of";
    }
    if (!WriteAll(calls, fd, bytes)) {
        return "write";
    }
    // Before the rename: a crash after it must find the new bytes on disk, not an empty file.
    if (calls.Sync(fd) != 0) {
        return "flush";
    }
    if (calls.Rename(temporary, path.string()) != 0) {
        return "rename into";
    }
    return nullptr;
}

// "prefs.json.tmp-a1B2c3" for "prefs.json": exactly what Write's mkostemp makes.
bool IsTemporaryOf(const std::string& name, const std::string& target) {
    const std::string prefix = target + std::string(kTemporaryInfix);
    // For "prefs.json" the name must have 10 + 5 + 6 = 21 characters, so a longer name with the
    // same beginning is left alone.
    if (name.size() != prefix.size() + kTemporarySuffixLength || name.compare(0, prefix.size(), prefix) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const fs::path& path, std::string_view bytes, mode_t mode) {
    SystemCalls& calls = SystemCalls::Current();
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Kept in the target's folder because a rename cannot cross file systems.
    std::string temporary = path.string() + std::string(kTemporaryInfix) + std::string(kTemporarySuffixLength, 'X');
    const int fd = calls.CreateTemporary(temporary);
    if (fd < 0) {
        Log::Error("Could not create a temporary file for " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* failedStep = Replace(calls, fd, temporary, path, bytes, mode);
    // Saved at once, as Close and Unlink may change errno before the message is built.
    const int error = errno;
    calls.Close(fd);
    if (failedStep != nullptr) {
        calls.Unlink(temporary);
        Log::Error(std::string("Could not ") + failedStep + " " + path.string() + ": " + std::strerror(error));
        return false;
    }
    // By now the target already has the new content, so a failed folder flush is only a warning
    // and Write still returns true.
    if (!SyncFolder(calls, folder)) {
        Log::Warning("Could not flush the folder of " + path.string() + ": " + std::strerror(errno));
    }
    return true;
}

int AtomicFile::RemoveStaleTemporaries(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : ".";
    const std::string target = path.filename().string();
    int removed = 0;
    std::error_code error;
    // A folder that cannot be opened ends the loop at once, and the count is 0.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code kind;
        if (!IsTemporaryOf(name, target) || !it->is_regular_file(kind)) continue;
        if (SystemCalls::Current().Unlink(it->path().string()) == 0) {
            ++removed;
        } else {
            Log::Warning("Could not remove the stale temporary file " + it->path().string() + ": " + std::strerror(errno));
        }
    }
    return removed;
}

}  // namespace engine
