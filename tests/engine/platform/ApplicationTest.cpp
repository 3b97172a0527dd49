/*
 * Checks the process-wide state kept by Application and PlayerPrefs: the data folder, the quit
 * flag, the version and the stored preferences. Tests share that state, so each one first sets or
 * clears what it depends on. Preferences are bound to the data folder only through Reload, which
 * is why the test calls it after each change of path.
 */
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace engine {
namespace {

using test::TempFolder;

TEST(ApplicationTest, DataFolderIsCreatedOwnerOnlyOnFirstUse) {
    TempFolder root;
    const auto data = root.path() / "deep" / "snowfight";
    Application::SetPersistentDataPath(data.string());
    EXPECT_FALSE(std::filesystem::exists(data));
    // Asking for the path creates the folder, its missing parent included; setting the path above
    // created nothing.
    EXPECT_EQ(Application::persistentDataPath(), data.string());
    struct stat status {};
    ASSERT_EQ(::stat(data.c_str(), &status), 0);
    EXPECT_TRUE(S_ISDIR(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST(ApplicationTest, QuitSetsAFlagUntilCleared) {
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    Application::ClearQuitRequest();
    EXPECT_FALSE(Application::IsQuitRequested());
}

TEST(ApplicationTest, VersionComesFromTheProject) { EXPECT_EQ(Application::version(), "1.0.0"); }

TEST(PlayerPrefsTest, ReloadReadsTheCurrentDataFolderAndDropsUnsavedChanges) {
    TempFolder first;
    TempFolder second;
    Application::SetPersistentDataPath(first.path().string());
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("level", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Left unsaved on purpose: after two Reloads the value must be the saved 3, not this 4.
    PlayerPrefs::SetInt("level", 4);

    Application::SetPersistentDataPath(second.path().string());
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));

    Application::SetPersistentDataPath(first.path().string());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 3);
    EXPECT_TRUE(std::filesystem::exists(first.path() / "prefs.json"));
    PlayerPrefs::Reload();
}

}  // namespace
}  // namespace engine
