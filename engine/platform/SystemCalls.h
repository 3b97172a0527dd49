#pragma once

#include <cstddef>
#include <string>

#include <sys/types.h>

namespace engine {

// The file system calls that the writers of the data folder (AtomicFile, PreferenceStore) make.
// The base class makes the real calls; a test installs a subclass to record the order of the calls
// or to fail one of them. Each returns what its POSIX namesake returns, with errno set.
//
// Thread: install only while no file is being written (tests, on their main thread).
class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    // mkostemp(3) with O_CLOEXEC: replaces the pattern's trailing XXXXXX.
    virtual int CreateTemporary(std::string& pattern);
    virtual int SetMode(int fd, mode_t mode);
    virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
    virtual int Sync(int fd);
    virtual int Close(int fd);
    virtual int Rename(const std::string& from, const std::string& to);
    virtual int Unlink(const std::string& path);
    // Opens a folder for SyncFolder's fsync.
    virtual int OpenFolder(const std::string& path);

    // The installed calls: the real ones unless a test installed others.
    static SystemCalls& Current();

    // Installs `calls` for as long as it lives; the previous ones come back at its end.
    class Installed {
    public:
        explicit Installed(SystemCalls& calls);
        ~Installed();
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        SystemCalls* m_previous;
    };
};

}  // namespace engine
