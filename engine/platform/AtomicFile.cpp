#include "engine/platform/AtomicFile.h"

#include "engine/platform/Log.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// Fills the temporary file and puts it in place; returns the failed step's name, or null.
const char* Replace(int fd, const std::string& temporary, const std::filesystem::path& path,
                    std::string_view bytes, mode_t mode) {
    if (::fchmod(fd, mode) != 0) {
        return "set the mode of";
    }
    if (!WriteAll(fd, bytes)) {
        return "write";
    }
    if (::fsync(fd) != 0) {
        return "flush";
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return "rename into";
    }
    return nullptr;
}

}  // namespace

bool AtomicFile::Write(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::string temporary = path.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        Log::Error("Could not create a temporary file for " + path.string() + ": " + std::strerror(errno));
        return false;
    }
    const char* failedStep = Replace(fd, temporary, path, bytes, mode);
    const int error = errno;
    ::close(fd);
    if (failedStep != nullptr) {
        ::unlink(temporary.c_str());
        Log::Error(std::string("Could not ") + failedStep + " " + path.string() + ": " + std::strerror(error));
        return false;
    }
    if (!SyncFolder(folder)) {
        Log::Warning("Could not flush the folder of " + path.string() + ": " + std::strerror(errno));
    }
    return true;
}

}  // namespace engine
