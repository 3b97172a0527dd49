#pragma once

#include <filesystem>
#include <string_view>

#include <sys/types.h>

namespace engine {

// Replaces a file so that a crash or power loss leaves either the old or the new content, never
// a mix: the bytes go to a temporary file in the same folder, which is flushed to disk and renamed
// over the target, and then the folder is flushed too. The folder must exist.
class AtomicFile {
public:
    // Returns false, with a logged error, when the file could not be written; the old content and
    // no temporary file remain then. `mode` is the new file's permission bits.
    // The system calls go through SystemCalls::Current().
    [[nodiscard]] static bool Write(const std::filesystem::path& path, std::string_view bytes, mode_t mode = 0600);

    // Removes the temporary files that a Write of `path` killed before its rename left behind
    // (only "<name>.tmp-" and six letters or digits, only in the file's own folder), and returns
    // how many. Call it only while no Write of the same path can be running, in this process or
    // another (the program holds the data folder's lock).
    static int RemoveStaleTemporaries(const std::filesystem::path& path);
};

}  // namespace engine
