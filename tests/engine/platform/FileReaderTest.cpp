/*
 * Checks that a file is read whole or refused with a status, a readable reason and no bytes. The
 * fixture writes its samples into a temporary folder, and the tests read them back under a byte
 * limit. Packaged files are read relative to a process-wide folder, which the last test points at
 * its own samples and then puts back.
 */
#include "engine/platform/FileReader.h"

#include "engine/platform/Application.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using Status = FileContents::Status;

class FileReaderTest : public testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& bytes) const {
        const fs::path path = folder.path() / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    test::TempFolder folder;
};

TEST_F(FileReaderTest, ReadsTheWholeFileUpToTheLimit) {
    // The explicit length keeps the zero byte and what follows it; without it the string would end
    // after "snow".
    const std::string bytes("snow\0ball\n", 10);
    const FileContents read = FileReader::Read(Write("a.json", bytes));
    ASSERT_TRUE(read.ok()) << read.reason;
    EXPECT_EQ(read.bytes, bytes);
    // The limit is inclusive: 5 bytes pass a limit of 5, and an empty file passes a limit of 0.
    // Six bytes against 5 are refused in the next test.
    EXPECT_TRUE(FileReader::Read(Write("b.json", "12345"), 5).ok());
    EXPECT_TRUE(FileReader::Read(Write("empty.json", ""), 0).ok());
}

TEST_F(FileReaderTest, RefusesWhatIsNoReadableFileSayingWhy) {
    fs::create_directory(folder.path() / "folder");
    ::mkfifo((folder.path() / "fifo").c_str(), 0600);
    const fs::path large = Write("large.json", "123456");
    struct Case {
        fs::path path;
        Status status;
        std::string reason;
    } const cases[] = {
        {folder.path() / "missing.json", Status::Missing, "does not exist"},
        {folder.path() / "missing" / "below.json", Status::Missing, "does not exist"},
        {folder.path() / "folder", Status::NotAFile, "is a folder, not a file"},
        {folder.path() / "fifo", Status::NotAFile, "is not a regular file"},
        {large, Status::TooLarge, "is larger than 5 bytes"},
    };
    for (const Case& c : cases) {
        // Nothing writes to the fifo, so a plain blocking open would hang here instead of
        // returning a status.
        const FileContents read = FileReader::Read(c.path, 5);
        EXPECT_EQ(read.status, c.status) << c.path;
        EXPECT_EQ(read.reason, c.reason) << c.path;
        EXPECT_TRUE(read.bytes.empty()) << c.path;
    }
    // Root can read a file whatever its permission bits say, so this part would fail when run as
    // root.
    if (::geteuid() != 0) {
        const fs::path locked = Write("locked.json", "{}");
        fs::permissions(locked, fs::perms::none);
        const FileContents read = FileReader::Read(locked);
        EXPECT_EQ(read.status, Status::Unreadable);
        EXPECT_EQ(read.reason, "cannot be read: Permission denied");
    }
}

TEST_F(FileReaderTest, PackagedPathsStayInsideThePackagedFolder) {
    const std::string before = Application::streamingAssetsPath();
    fs::create_directory(folder.path() / "assets");
    Write("assets/level.json", "{}");
    Write("secret.json", "{}");
    Application::SetStreamingAssetsPath((folder.path() / "assets").string());
    EXPECT_TRUE(FileReader::ReadPackaged("level.json").ok());
    // secret.json does exist beside the packaged folder, so Missing here means that the path was
    // refused, not that the file was absent.
    for (const char* outside : {"../secret.json", "/etc/hostname", ""}) {
        EXPECT_EQ(FileReader::ReadPackaged(outside).status, Status::Missing) << outside;
    }
    Application::SetStreamingAssetsPath(before);
}

}  // namespace
}  // namespace engine
