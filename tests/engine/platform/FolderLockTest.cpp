/*
 * Checks that a folder has one lock holder at a time, that the lock leaves no file in it, and that
 * a folder that does not exist gives a failure, not a lock in use.
 */
#include "engine/platform/FolderLock.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

namespace engine {
namespace {

TEST(FolderLockTest, OneHolderAtATimeAndNothingWrittenIntoTheFolder) {
    test::TempFolder folder;
    // Held in an optional so that reset can end the holder while the folder still exists.
    std::optional<FolderLock> first(std::in_place, folder.path().string());
    ASSERT_TRUE(first->held()) << first->error();
    {
        const FolderLock second(folder.path().string());
        EXPECT_EQ(second.status(), FolderLock::Status::InUse);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    first.reset();
    EXPECT_TRUE(FolderLock(folder.path().string()).held()) << "free again once the holder ends";

    const FolderLock missing((folder.path() / "missing").string());
    EXPECT_EQ(missing.status(), FolderLock::Status::Failed);
    EXPECT_NE(missing.error().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace engine
