#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A whole file's bytes, or why they could not be had.
struct FileContents {
    enum class Status { Read, Missing, NotAFile, TooLarge, Unreadable };

    Status status = Status::Missing;
    std::string bytes;   // the file's bytes when status is Read, else empty
    std::string reason;  // when not Read: what was wrong, as a phrase that follows the file's name
                         // ("does not exist", "is a folder, not a file", "cannot be read: ...")

    bool ok() const { return status == Status::Read; }
};

// The one way the engine and the game read a file whole: packaged data under
// Application::streamingAssetsPath() and the files kept in the data folder alike.
//
// A read never blocks on a special file (a FIFO or device is refused as "not a file") and never
// reads more than `limit` bytes: a longer file is refused as TooLarge before it is held in memory.
// Any thread may call these; they touch no shared state.
class FileReader {
public:
    static constexpr std::size_t kDefaultLimit = std::size_t{64} << 20;  // 64 MiB

    static FileContents Read(const std::filesystem::path& path, std::size_t limit = kDefaultLimit);

    // A packaged file by its path relative to the packaged data folder ("levels/level_00.json").
    // An absolute path or one that climbs out with ".." is refused as Missing.
    static FileContents ReadPackaged(std::string_view relativePath, std::size_t limit = kDefaultLimit);
    static std::filesystem::path PackagedPath(std::string_view relativePath);
    // A resource the build made, by its path relative to Application::resourcesPath()
    // ("Localization/en"), refused alike.
    static FileContents ReadResource(std::string_view relativePath, std::size_t limit = kDefaultLimit);
};

}  // namespace engine
