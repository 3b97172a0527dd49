#pragma once

#include <filesystem>
#include <string>

namespace engine {

// Tells whether one file may have changed since the last question, from the kernel's notices on
// its folder (inotify), so that a caller checking the file every frame looks at it only then.
// "May have changed" is the safe answer: it is given whenever no live watch stands on the
// file's folder (the first question, a folder that is missing or was removed or moved away, a
// watch for another path, notices unavailable or lost), and the caller then looks itself. A
// folder replaced by moving one of its parents is not told. Not thread-safe: one owner.
class FileWatch {
public:
    FileWatch();
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // False only when a watch on this file's folder stood since the last call and the kernel
    // reported no change to the file in it (written, truncated, touched, created, removed,
    // renamed to or from).
    bool MayHaveChanged(const std::filesystem::path& file);

private:
    // Reads every pending notice; true when one concerns the watched file or the watch ended.
    bool Drain();
    void Watch(const std::filesystem::path& file);

    int m_notices = -1;  // the inotify descriptor
    int m_watch = -1;    // the watch on m_file's folder
    std::filesystem::path m_file;
    std::string m_name;  // m_file's name within its folder
};

}  // namespace engine
