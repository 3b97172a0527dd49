#pragma once

#include <string>

namespace engine {

// An advisory lock on a folder, held for as long as the object lives: the program takes one on its
// data folder so that a second instance on the same folder cannot overwrite the first one's saves.
// The lock is the folder's own (flock on the folder), so taking it creates no file; it ends with
// the process even when the process is killed. Another FolderLock on the same folder, in this
// process or another, is refused while this one lives.
class FolderLock {
public:
    enum class Status { Held, InUse, Failed };

    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Status status() const { return m_status; }
    bool held() const { return m_status == Status::Held; }
    // When Failed: why the folder could not be opened or locked.
    const std::string& error() const { return m_error; }

private:
    int m_fd = -1;
    Status m_status = Status::Failed;
    std::string m_error;
};

}  // namespace engine
