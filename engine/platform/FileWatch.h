#pragma once

#include <filesystem>
#include <string>
#include <thread>

namespace engine {

// Tells whether one file may have changed since the last question, from the kernel's notices on
// its folder (inotify), so that a caller checking the file every frame looks at it only then.
// "May have changed" is the safe answer: it is given whenever no live watch stands on the
// file's folder (the first question, a folder that is missing or was removed or moved away, a
// watch for another path, notices unavailable or lost), and the caller then looks itself. A
// folder replaced by moving one of its parents is not told. Not thread-safe: one owner.
// A question asked every frame must cost no system call when nothing happened: the kernel
// signals the asking thread (SIGIO, whose handler the first watch installs when the process has
// none) as a notice arrives, and the queue is read only after a signal. Where the signal cannot
// be had, every question reads the queue.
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
    // Whether the queue is known to be empty without reading it: the same file as last asked, on
    // the thread the kernel signals, and no signal since the queue was last read.
    bool NothingArrived(const std::filesystem::path& file);
    // Points the kernel's signals at the calling thread; false when they cannot be had.
    bool SignalThisThread();
    // Reads every pending notice; true when one concerns the watched file or the watch ended.
    bool Drain();
    void Watch(const std::filesystem::path& file);

    int m_notices = -1;  // the inotify descriptor
    int m_watch = -1;    // the watch on m_file's folder
    bool m_signalled = false;   // the kernel signals m_owner as a notice arrives
    std::thread::id m_owner;
    unsigned m_seenSignals = 0;  // the process's signal count when the queue was last read
    std::filesystem::path m_file;
    std::string m_name;  // m_file's name within its folder
};

}  // namespace engine
