#include "engine/platform/BackgroundFileWriter.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

std::string Contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Writes land in the order given, so the last write of a file is what it holds; a failed write
// is told by the next Wait only.
TEST(BackgroundFileWriter, WritesInOrderAndTellsAFailureOnce) {
    TempFolder folder;
    BackgroundFileWriter writer;
    for (const char* text : {"first", "second", "third"}) writer.Write(folder.path() / "record", text);
    writer.Write(folder.path() / "other", "other");
    EXPECT_TRUE(writer.Wait());
    EXPECT_EQ(Contents(folder.path() / "record"), "third");
    EXPECT_EQ(Contents(folder.path() / "other"), "other");
    writer.Write(folder.path() / "no such folder" / "record", "lost");
    writer.Write(folder.path() / "record", "fourth");
    EXPECT_FALSE(writer.Wait());
    EXPECT_EQ(Contents(folder.path() / "record"), "fourth");
    EXPECT_TRUE(writer.Wait());
}

// What is given before the writer ends is still written.
TEST(BackgroundFileWriter, FinishesItsWritesBeforeItEnds) {
    TempFolder folder;
    {
        BackgroundFileWriter writer;
        writer.Write(folder.path() / "record", "kept");
    }
    EXPECT_EQ(Contents(folder.path() / "record"), "kept");
}

}  // namespace
}  // namespace engine
