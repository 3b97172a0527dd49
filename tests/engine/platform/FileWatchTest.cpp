/*
 * Checks that a watch answers true when its file may have changed and false once that change has
 * been told. Each test makes a change, asks once to hear of it and asks again to see that the
 * answer was used up. The first question about a path is answered true, since nothing was watched
 * before it. Changes made by other threads, and a watch made on another thread, must give the same
 * answers.
 */
#include "engine/platform/FileWatch.h"

#include "tests/engine/platform/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileWatchTest : public testing::Test {
protected:
    // The temporary stream is closed at the end of the statement, so the whole change is on disk
    // before the next question.
    void Write(const fs::path& file, const char* text) { std::ofstream(file, std::ios::binary | std::ios::trunc) << text; }

    test::TempFolder folder;
    // Built from folder, so it must be declared after it: members are initialised in the order of
    // declaration.
    const fs::path file = folder.path() / "watched.json";
    FileWatch watch;
};

TEST_F(FileWatchTest, TellsEveryChangeToTheFileAndNoneToItsNeighbours) {
    EXPECT_TRUE(watch.MayHaveChanged(file)) << "the first question, before any watch stood";
    EXPECT_FALSE(watch.MayHaveChanged(file));
    Write(folder.path() / "other.json", "{}");
    EXPECT_FALSE(watch.MayHaveChanged(file)) << "another file of the folder";

    const struct {
        const char* change;
        void (*make)(const fs::path& file);
    } changes[] = {
        {"created", [](const fs::path& f) { std::ofstream(f) << "{}"; }},
        {"written", [](const fs::path& f) { std::ofstream(f, std::ios::app) << " "; }},
        {"touched", [](const fs::path& f) { fs::last_write_time(f, fs::last_write_time(f) + std::chrono::seconds(1)); }},
        {"replaced by a rename", [](const fs::path& f) {
             // Writing the .new file touches only a neighbour; it is the rename that changes the
             // watched name.
             std::ofstream(f.string() + ".new") << "{\"a\": 1}";
             fs::rename(f.string() + ".new", f);
         }},
        {"removed", [](const fs::path& f) { fs::remove(f); }},
    };
    // The changes build on one another: the file must be created before it can be written, touched
    // or replaced, and removing it comes last.
    for (const auto& change : changes) {
        change.make(file);
        EXPECT_TRUE(watch.MayHaveChanged(file)) << change.change;
        // One change may raise several signals, such as create, write and close. The question
        // above must use up all of them, or this one would be true again.
        EXPECT_FALSE(watch.MayHaveChanged(file)) << change.change << ", asked again";
    }
}

TEST_F(FileWatchTest, AFolderRemovedAndMadeAgainIsWatchedAgain) {
    const fs::path inner = folder.path() / "data";
    const fs::path watched = inner / "watched.json";
    EXPECT_TRUE(watch.MayHaveChanged(watched)) << "no folder yet";
    EXPECT_TRUE(watch.MayHaveChanged(watched)) << "still no folder: nothing can tell";
    fs::create_directory(inner);
    EXPECT_TRUE(watch.MayHaveChanged(watched)) << "the folder's first watch";
    EXPECT_FALSE(watch.MayHaveChanged(watched));

    // Both steps happen between two questions, so the path names an existing folder each time;
    // only the loss of the old folder tells that the watch must be made anew.
    fs::remove_all(inner);
    fs::create_directory(inner);
    EXPECT_TRUE(watch.MayHaveChanged(watched)) << "the folder was removed";
    Write(watched, "{}");
    EXPECT_TRUE(watch.MayHaveChanged(watched)) << "written in the new folder";
    EXPECT_FALSE(watch.MayHaveChanged(watched));
}

TEST_F(FileWatchTest, AnotherPathIsWatchedAfresh) {
    EXPECT_TRUE(watch.MayHaveChanged(file));
    EXPECT_FALSE(watch.MayHaveChanged(file));
    // The same watch moves to a new path, and the quiet answer for the old path must not carry
    // over to it.
    EXPECT_TRUE(watch.MayHaveChanged(folder.path() / "second.json"));
    EXPECT_FALSE(watch.MayHaveChanged(folder.path() / "second.json"));
}

// The frame's question reads nothing while no signal came, so a change must signal the thread
// that asks, whoever made the change and whichever thread made the watch.
TEST_F(FileWatchTest, TellsChangesMadeOnOtherThreads) {
    EXPECT_TRUE(watch.MayHaveChanged(file));
    EXPECT_FALSE(watch.MayHaveChanged(file));
    // The join makes sure that the write is finished before the question, so the result does not
    // depend on timing.
    std::thread([&] { Write(file, "{}"); }).join();
    EXPECT_TRUE(watch.MayHaveChanged(file)) << "written by another thread";
    EXPECT_FALSE(watch.MayHaveChanged(file));
}

TEST_F(FileWatchTest, AWatchMadeOnAThreadThatEndedTellsTheThreadThatAsks) {
    std::unique_ptr<FileWatch> madeElsewhere;
    // The thread has ended before the first question, so the signals cannot depend on the thread
    // that constructed the watch.
    std::thread([&] { madeElsewhere = std::make_unique<FileWatch>(); }).join();
    EXPECT_TRUE(madeElsewhere->MayHaveChanged(file));
    EXPECT_FALSE(madeElsewhere->MayHaveChanged(file));
    Write(file, "{\"a\": 1}");
    EXPECT_TRUE(madeElsewhere->MayHaveChanged(file)) << "made on a thread that has ended";
    EXPECT_FALSE(madeElsewhere->MayHaveChanged(file));
}

}  // namespace
}  // namespace engine
