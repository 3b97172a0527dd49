/*
 * Checks the exit codes and console text of saving the player record and of refusing a data folder
 * that is already locked. A fixture points the process-wide data path at an empty temporary folder
 * named after the process id and reloads the preferences from it, so neither test starts with a
 * record from elsewhere. Each test then captures the output, compares it word for word or by a key
 * phrase, and looks at what is left on disk.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "apps/snowfight/DataFolder.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

namespace fs = std::filesystem;

// A fresh data folder of this process, made current for the test's length.
class DataFolderTest : public testing::Test {
protected:
    DataFolderTest() : m_folder(fs::temp_directory_path() / ("snowfight-data-" + std::to_string(::getpid()))) {
        fs::remove_all(m_folder);
        fs::create_directory(m_folder);
        engine::Application::SetPersistentDataPath(m_folder.string());
        engine::PlayerPrefs::Reload();
    }
    // The reload comes first, while the folder can still be read; the fixture's path is gone after
    // this.
    ~DataFolderTest() override {
        engine::PlayerPrefs::Reload();
        fs::remove_all(m_folder);
    }
    const fs::path& folder() const { return m_folder; }

private:
    fs::path m_folder;
};

TEST_F(DataFolderTest, AFailedSaveSaysWhereAndFailsTheRun) {
    engine::PlayerPrefs::SetInt("spins", 1);
    testing::internal::CaptureStdout();
    EXPECT_EQ(SaveAndReport(0, true), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "record saved to " + folder().string() + "/prefs.json\n");

    std::ifstream saved(folder() / "prefs.json", std::ios::binary);
    // The good record's bytes, compared at the end with the file once it is back in its place.
    const std::string bytes{std::istreambuf_iterator<char>(saved), {}};
    // The folder's place taken by a file: nothing can be created in it.
    fs::rename(folder() / "prefs.json", folder().string() + ".kept");
    // This removes a directory only when it is empty, so the record has to be moved out
    // beforehand.
    fs::remove(folder());
    std::ofstream(folder()) << "not a folder";
    engine::PlayerPrefs::SetInt("spins", 2);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_EQ(SaveAndReport(0, true), 1);
    EXPECT_EQ(SaveAndReport(2, true), 2) << "an earlier failure keeps its own code";
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "no success is claimed";
    EXPECT_THAT(testing::internal::GetCapturedStderr(),
                testing::HasSubstr("snowfight: the record could not be saved to " + folder().string() + "/prefs.json"));
    fs::remove(folder());
    fs::create_directory(folder());
    fs::rename(folder().string() + ".kept", folder() / "prefs.json");
    std::ifstream kept(folder() / "prefs.json", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), bytes);
}

TEST_F(DataFolderTest, ASecondInstanceOnTheFolderIsRefusedAndTouchesNothing) {
    // Both locks live to the end of the test, so the second is taken while the first is still
    // held. An empty result means the run may go on; 2 is the exit code to stop with.
    const engine::FolderLock first(folder().string());
    EXPECT_EQ(RefuseFolderInUse(first), std::nullopt);
    const engine::FolderLock second(folder().string());
    testing::internal::CaptureStderr();
    EXPECT_EQ(RefuseFolderInUse(second), 2);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "snowfight: the data folder " + folder().string() +
                  " is in use by another snowfight; close that one or pass another --data folder\n");
    EXPECT_TRUE(fs::is_empty(folder()));
}

}  // namespace
