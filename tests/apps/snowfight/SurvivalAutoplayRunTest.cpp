/*
 * Autoplays the survival scene and checks the run's result, the lines it reports and the record it
 * stores. Each run builds its own world and data folder from a seed, so nothing is handed from one
 * run to the next, and two runs with the same seed can be compared line by line and record by
 * record.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "apps/snowfight/SurvivalAutoplayRun.h"
#include "content/Content.h"
#include "engine/core/World.h"
#include "tests/apps/snowfight/FreshDataFolder.h"

namespace {

struct PlayedRun {
    SurvivalResult result;
    std::vector<std::string> lines;
    std::string storedRecord;
};

// Autoplays the survival scene for `seconds` of game time in a world of its own, keeping the
// record in a fresh data folder.
PlayedRun Autoplay(std::uint32_t seed, float seconds, const std::string& folderName) {
    // Declared ahead of the world so that the folder outlives it and can still be read afterwards.
    const snowfight::test::FreshDataFolder folder(folderName);
    PlayedRun played;
    {
        // The inner scope ends the run and then the world before the record is read, so anything
        // stored while they are torn down is included.
        engine::World world(seed);
        Content::Register(world);
        world.LoadSceneNow(2);
        SurvivalAutoplayRun run(world, {seconds}, [&played](const std::string& line) { played.lines.push_back(line); });
        played.result = run.Play();
    }
    played.storedRecord = folder.StoredRecord();
    return played;
}

bool Says(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

TEST(SurvivalAutoplayRun, ClearsCheckpointsMovesOnAndTheSameSeedPlaysTheSameRun) {
    const PlayedRun first = Autoplay(7u, 40.0f, "snowfight-survival-a");
    EXPECT_GE(first.result.checkpoint, 1) << SurvivalAutoplayRun::Describe(first.result);
    EXPECT_GT(first.result.kills, 0);
    EXPECT_TRUE(Says(first.lines, "checkpoint 1 cleared, checkpoint 2 offered"));
    EXPECT_TRUE(Says(first.lines, "moving to checkpoint 2"));
    EXPECT_EQ(first.lines.back(), SurvivalAutoplayRun::Describe(first.result));
    EXPECT_NE(first.storedRecord.find("\"hasQuit\":true"), std::string::npos) << "the run saves";

    const PlayedRun second = Autoplay(7u, 40.0f, "snowfight-survival-b");
    // Comparing whole vectors makes a change in the order or number of lines fail, not only a
    // change in wording.
    EXPECT_EQ(second.lines, first.lines);
    EXPECT_EQ(second.storedRecord, first.storedRecord);
}

}  // namespace
