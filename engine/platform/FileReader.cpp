/*
 * Reads a whole file into memory under a byte limit and reports a failure as a status with a
 * phrase. Read opens the path and hands the descriptor to ReadOpen, which checks the file's type
 * and size before it allocates the buffer, then reads to the end. ReadPackaged and ReadResource
 * first refuse relative paths that are empty, absolute or contain "..", then join the rest to
 * their folder and go through Read.
 */
#include "engine/platform/FileReader.h"

#include "engine/platform/Application.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

FileContents Failed(FileContents::Status status, std::string reason) {
    FileContents contents;
    contents.status = status;
    contents.reason = std::move(reason);
    return contents;
}

// ENOTDIR means that a parent in the path is itself not a folder, so nothing can exist under it
// and it counts as missing too.
FileContents FailedWithErrno(int error) {
    if (error == ENOENT || error == ENOTDIR) {
        return Failed(FileContents::Status::Missing, "does not exist");
    }
    return Failed(FileContents::Status::Unreadable, std::string("cannot be read: ") + std::strerror(error));
}

// Owns one descriptor for the length of a read.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

FileContents ReadOpen(int fd, std::size_t limit) {
    struct stat info {};
    // Type and size come from the open descriptor, not the path, so they describe the very file
    // read below even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        return FailedWithErrno(errno);
    }
    if (S_ISDIR(info.st_mode)) {
        return Failed(FileContents::Status::NotAFile, "is a folder, not a file");
    }
    if (!S_ISREG(info.st_mode)) {
        return Failed(FileContents::Status::NotAFile, "is not a regular file");
    }
    const std::string tooLarge = "is larger than " + std::to_string(limit) + " bytes";
    if (static_cast<std::uintmax_t>(info.st_size) > limit) {
        return Failed(FileContents::Status::TooLarge, tooLarge);
    }
    FileContents contents;
    contents.status = FileContents::Status::Read;
    // The size may change under us: read until the end, one byte past the limit at most.
    contents.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
    std::size_t filled = 0;
    while (true) {
        // With a limit of 100 and a reported size of 10 the buffer holds 11 bytes: ten arrive,
        // then the read into the spare byte returns 0 and ends the loop. If the file grew, the
        // full buffer goes to 22, 44, 88 and then 101, and 101 filled bytes mean it is too large.
        if (filled == contents.bytes.size()) {
            if (filled > limit) {
                return Failed(FileContents::Status::TooLarge, tooLarge);
            }
            contents.bytes.resize(std::min(limit + 1, filled * 2));
        }
        const ssize_t got = ::read(fd, contents.bytes.data() + filled, contents.bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return FailedWithErrno(errno);
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limit) {
        return Failed(FileContents::Status::TooLarge, tooLarge);
    }
    contents.bytes.resize(filled);
    return contents;
}

// Judges the text alone: "a/../b" is refused although it would end up inside. An absolute path is
// refused because joining it with / would drop the folder on the left.
bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    for (const auto& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

}  // namespace

FileContents FileReader::Read(const std::filesystem::path& path, std::size_t limit) {
    // Non-blocking, so that opening a FIFO returns at once; fstat then refuses it.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.get() < 0) {
        return FailedWithErrno(errno);
    }
    return ReadOpen(fd.get(), limit);
}

std::filesystem::path FileReader::PackagedPath(std::string_view relativePath) {
    return std::filesystem::path(Application::streamingAssetsPath()) / relativePath;
}

FileContents FileReader::ReadPackaged(std::string_view relativePath, std::size_t limit) {
    if (!StaysInside(relativePath)) {
        return Failed(FileContents::Status::Missing, "is not inside the packaged data folder");
    }
    return Read(PackagedPath(relativePath), limit);
}

FileContents FileReader::ReadResource(std::string_view relativePath, std::size_t limit) {
    if (!StaysInside(relativePath)) {
        return Failed(FileContents::Status::Missing, "is not inside the resources folder");
    }
    return Read(std::filesystem::path(Application::resourcesPath()) / relativePath, limit);
}

}  // namespace engine
