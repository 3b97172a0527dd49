/*
 * Takes an exclusive flock on the folder's descriptor without waiting, and keeps that descriptor
 * open until destruction, since closing it is what releases the lock.
 */
#include "engine/platform/FolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace engine {

FolderLock::FolderLock(const std::string& folder) {
    m_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = "cannot open " + folder + ": " + std::strerror(errno);
        return;
    }
    int result = 0;
    do {
        result = ::flock(m_fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        m_status = Status::Held;
        return;
    }
    // errno is read here and in the message before close, which could replace it.
    m_status = errno == EWOULDBLOCK ? Status::InUse : Status::Failed;
    m_error = "cannot lock " + folder + ": " + std::strerror(errno);
    ::close(m_fd);
    m_fd = -1;
}

FolderLock::~FolderLock() {
    if (m_fd >= 0) ::close(m_fd);
}

}  // namespace engine
