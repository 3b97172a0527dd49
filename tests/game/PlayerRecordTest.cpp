/*
 * Checks how the player's progress becomes JSON text, is stored under the preference key
 * playerData and comes back at the next start. The PlayerDataText tests work on the record alone;
 * the others build a scene with Load, run it with Frames and then read game->Data or the current
 * run. Preferences carry state from one start to the next, so tests that care about what reached
 * the disk call Reload before reading. Order matters: a stored text is set before Load, and gift
 * settings go in between Load and the first frame.
 */
#include <gmock/gmock.h>

#include "HubFixture.h"
#include "game/PlayerDataJson.h"

namespace hubtest {
namespace {

// The 33 member names of one wave entry, in the order the writer must emit them. The whole list is
// compared, so adding, renaming or moving a WaveData member needs the same change here, and a
// value in DistinctWave to cover it in the round trip.
const char* const kWaveMembers[] = {
    "name", "score", "stars", "accuracy", "parcelsClaimed", "lives", "enemiesLeft", "hits", "shotsfired",
    "bonusTimer", "timer", "spawnTimer", "parcelTimer", "parcelTimerDelta", "pickupTimer", "maxScore",
    "waitForDeath", "snowgunsLeft", "doubleSnowgunsLeft", "shieldsLeft", "heartsLeft", "blizzardsLeft",
    "superHeartsLeft", "icegunsLeft", "parcelsLeft", "doggiesLeft", "slomosLeft", "traitorsLeft", "rocketgunsLeft",
    "lightningsLeft", "killStreakCounter", "killStreakMultiplier", "killStreakTimer"};

// Gives members of the same type different values, so a reader that swaps two ints or two floats
// fails the final comparison. The ints run from 1 in score to 22 in killStreakCounter.
WaveData DistinctWave() {
    WaveData w;
    // The inner quotes make the writer escape them and the parser restore them.
    w.name = "Mill \"Bridge\"";
    int n = 1;
    for (int* field : {&w.score, &w.stars, &w.parcelsClaimed, &w.lives, &w.enemiesLeft, &w.hits, &w.shotsfired,
                       &w.maxScore, &w.snowgunsLeft, &w.doubleSnowgunsLeft, &w.shieldsLeft, &w.heartsLeft,
                       &w.blizzardsLeft, &w.superHeartsLeft, &w.icegunsLeft, &w.parcelsLeft, &w.doggiesLeft,
                       &w.slomosLeft, &w.traitorsLeft, &w.rocketgunsLeft, &w.lightningsLeft, &w.killStreakCounter}) {
        *field = n++;
    }
    // Steps of 1.25 give about 1.35, 2.6 and so on up to 11.35. A value like 1.35 has no exact
    // binary form, so the text must carry enough digits to restore the very same float.
    float f = 0.1f;
    for (float* field : {&w.accuracy, &w.bonusTimer, &w.timer, &w.spawnTimer, &w.parcelTimer, &w.parcelTimerDelta,
                         &w.pickupTimer, &w.killStreakMultiplier, &w.killStreakTimer}) {
        *field = (f += 1.25f);
    }
    w.waitForDeath = true;
    return w;
}

TEST(PlayerDataText, EveryMemberRoundTripsByNameInOrder) {
    // Designated initialisers must follow declaration order, which is also the key order expected
    // below. musicState and santaPopups are set to false because they default to true: a reader
    // that skipped them would leave a visible difference.
    PlayerData data{.waveData = {DistinctWave(), WaveData{.name = "Second"}},
                    .totalScore = 1200,
                    .survivalScore = -3,
                    .totalStars = 5,
                    .levelIndex = 4,
                    .spins = 2,
                    .hasQuit = true,
                    .musicState = false,
                    .santaPopups = false,
                    .consumedGifts = {{"xmas", Tolvane::GiftType::Spins, 5}},
                    .unlockedCheckPoints = 9};
    const std::string text = engine::Json::ToJson(data);
    // The direct route and the one through a Value tree have to give identical text.
    EXPECT_EQ(text, engine::Json::Write(engine::Json::ToValue(data)));

    const engine::Json::Value json = engine::Json::Parse(text).value();
    std::vector<std::string> keys;
    for (const auto& member : json.members()) keys.push_back(member.first);
    EXPECT_EQ(keys, (std::vector<std::string>{"waveData", "totalScore", "survivalScore", "totalStars", "levelIndex",
                                              "spins", "hasQuit", "musicState", "santaPopups", "consumedGifts",
                                              "unlockedCheckPoints"}));
    std::vector<std::string> waveKeys;
    for (const auto& member : json.Find("waveData")->items()[0].members()) waveKeys.push_back(member.first);
    EXPECT_EQ(waveKeys, std::vector<std::string>(std::begin(kWaveMembers), std::end(kWaveMembers)));
    // The gift type is written as its number: GiftType::Spins is 0, the same Type value the gift
    // settings further down use.
    EXPECT_EQ(engine::Json::Write(json.Find("consumedGifts")->items()[0]), R"({"Id":"xmas","Type":0,"Amount":5})");

    PlayerData back;
    ASSERT_TRUE(engine::Json::FromJsonOverwrite(text, back));
    EXPECT_EQ(back, data);
}

// Overwriting touches only the members the text names. Unknown names are skipped both at the top
// level and inside a wave entry, and the call still reports success.
TEST(PlayerDataText, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
    PlayerData data;
    ASSERT_TRUE(engine::Json::FromJsonOverwrite(
        R"({"spins":4,"futureMember":[1,2],"waveData":[{"name":"A","score":7,"sparkle":true}]})", data));
    EXPECT_EQ(data.spins, 4);
    EXPECT_TRUE(data.musicState);
    EXPECT_TRUE(data.santaPopups);
    EXPECT_EQ(data.unlockedCheckPoints, 1);
    ASSERT_EQ(data.waveData.size(), 1u);
    // Comparing against an entry with only name and score set proves that the other members of a
    // newly read entry hold their defaults.
    EXPECT_EQ(data.waveData[0], (WaveData{.name = "A", .score = 7}));
}

// Without a stored record the entries are made from the scene's level count. Names count from
// zero, so the third entry is "Level 2".
TEST_F(HubTest, FirstLaunchBuildsOneEmptyEntryPerLevel) {
    Load({.levels = 3});
    Frames(1);
    ASSERT_EQ(game->Data.waveData.size(), 3u);
    EXPECT_EQ(game->Data.waveData[2], WaveData{.name = "Level 2"});
    EXPECT_EQ(game->Data.levelIndex, 0);
    EXPECT_EQ(game->Data.unlockedCheckPoints, 1);
    EXPECT_EQ(game->DynamicData.waveData.size(), 3u);
}

// After loading, levelIndex is held within the scene's levels: with three of them 99 becomes 2 and
// -4 becomes 0. unlockedCheckPoints is at least 1, and in survival at most the scene's
// checkpoints, so 50 becomes 4; outside survival 7 stays 7 although the scene has a single
// checkpoint.
TEST_F(HubTest, StoredRecordReplacesDataAndIsFittedToTheScene) {
    struct Case {
        const char* stored;
        bool survival;
        int checkpoints;
        int levelIndex;
        int unlocked;
    };
    // The town's single stand point does not bound the survival progress.
    const Case cases[] = {
        {R"({"levelIndex":1,"unlockedCheckPoints":2,"waveData":[{"name":"Old","score":300}]})", false, 0, 1, 2},
        {R"({"levelIndex":99,"unlockedCheckPoints":0,"waveData":[{"name":"Old","score":300}]})", false, 0, 2, 1},
        {R"({"levelIndex":-4,"unlockedCheckPoints":50,"waveData":[{"name":"Old","score":300}]})", true, 4, 0, 4},
        {R"({"levelIndex":0,"unlockedCheckPoints":7,"waveData":[{"name":"Old","score":300}]})", false, 1, 0, 7},
    };
    for (const Case& c : cases) {
        engine::PlayerPrefs::SetString("playerData", c.stored);
        Load({.survival = c.survival, .levels = 3, .checkpoints = c.checkpoints});
        Frames(1);
        SCOPED_TRACE(c.stored);
        ASSERT_EQ(game->Data.waveData.size(), 3u);
        EXPECT_EQ(game->Data.waveData[0].name, "Old") << "stored entries stay as stored";
        EXPECT_EQ(game->Data.waveData[1].name, "Level 1") << "missing levels get fresh entries";
        // The stored text has no totalScore. The 300 matches the score of the one stored entry,
        // the fresh entries adding nothing.
        EXPECT_EQ(game->Data.totalScore, 300);
        EXPECT_EQ(game->Data.levelIndex, c.levelIndex);
        EXPECT_EQ(game->Data.unlockedCheckPoints, c.unlocked);
        // The stored level does not choose the wave: even with levelIndex 2 the spawner stands at
        // its first one.
        EXPECT_EQ(game->spawnManager->currentWave(), &game->spawnManager->waves[0]);
    }
}

// Every message the log raised while it lived, by type.
class RecordLog {
public:
    // The handler captures this object's address, so the log must stay where it was built until
    // the destructor unsubscribes. Messages that are neither errors nor warnings are dropped.
    RecordLog() {
        engine::Log::MessageReceived().Subscribe(this, [this](const void*, const engine::LogMessage& message) {
            if (message.type == engine::LogType::Error) errors.push_back(message.text);
            if (message.type == engine::LogType::Warning) warnings.push_back(message.text);
        });
    }
    ~RecordLog() { engine::Log::MessageReceived().Unsubscribe(this); }
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// Writes entries scored 0 to count - 1, with a comma before each but the first. ManyEntries(2)
// gives {"spins":3,"waveData":[{"score":0},{"score":1}]}.
std::string ManyEntries(int count) {
    std::string text = R"({"spins":3,"waveData":[)";
    for (int i = 0; i < count; ++i) text += std::string(i ? "," : "") + R"({"score":)" + std::to_string(i) + "}";
    return text + "]}";
}

// Text that cannot be parsed, or is no object, costs the whole record and logs one error. A
// readable object loses just the values that do not fit, with a warning for each. Either way the
// original text is kept under playerData.unreadable.
TEST_F(HubTest, BadStoredRecordsLoseOnlyWhatDoesNotFitAndAreKeptAside) {
    struct Case {
        std::string stored;
        std::vector<std::string> errors;    // a fragment of each error logged
        std::vector<std::string> warnings;  // a fragment of each warning logged, in the record's order
        int spins;                          // what the game loads
        int levelIndex;
        int firstScore;
    };
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    // Warnings follow the record's member order, not the text's: in the "many" case spins comes
    // first in the text but waveData[0].score is reported first. Numbers beyond the int range,
    // such as 99999999999, count as not being an int. An entry that is no object still takes its
    // place, so after the 5 the first score is 0 and not 9.
    const Case cases[] = {
        {"{\"spins\": 3", {"cannot be read (malformed JSON"}, {}, 0, 0, 0},
        {"[1,2]", {"cannot be read (expected an object)"}, {}, 0, 0, 0},
        {R"({"x":)" + deep + R"(,"spins":3})", {"nested deeper than 64 levels"}, {}, 0, 0, 0},
        {R"({"spins":3,"spins":4})", {"duplicate key \"spins\""}, {}, 0, 0, 0},
        {R"({"spins":1.5,"levelIndex":2,"waveData":[{"score":40}]})", {}, {"spins: expected an int"}, 0, 2, 40},
        {R"({"spins":3,"levelIndex":"2","waveData":[{"score":40}]})", {}, {"levelIndex: expected an int"}, 3, 0, 40},
        {R"({"spins":"many","levelIndex":1,"waveData":[{"score":1e99},{"score":7}]})", {},
         {"waveData[0].score: expected an int", "spins: expected an int"}, 0, 1, 0},
        {R"({"spins":3,"waveData":[5,{"score":9}],"totalScore":"x"})", {},
         {"waveData[0]: expected an object", "totalScore: expected an int"}, 3, 0, 0},
        {R"({"spins":99999999999,"waveData":{"score":4}})", {},
         {"waveData: expected an array", "spins: expected an int"}, 0, 0, 0},
        {ManyEntries(100000), {}, {"has 100000 level entries for the scene's 3 levels"}, 3, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 80));
        // Clears the record and the kept copy of the previous case, so that nothing but this
        // case's text can explain the result.
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::SetString("playerData", c.stored);
        // Has to exist before Load, or messages raised while the scene is built would be missed.
        RecordLog log;
        Load({.levels = 3});
        Frames(1);
        // The counts are asserted before the loop because it indexes the log by the expected
        // list's positions.
        ASSERT_EQ(log.errors.size(), c.errors.size());
        for (std::size_t i = 0; i < c.errors.size(); ++i) EXPECT_THAT(log.errors[i], testing::HasSubstr(c.errors[i]));
        ASSERT_EQ(log.warnings.size(), c.warnings.size()) << (log.warnings.empty() ? "" : log.warnings[0]);
        for (std::size_t i = 0; i < c.warnings.size(); ++i) {
            EXPECT_THAT(log.warnings[i], testing::HasSubstr(c.warnings[i]));
        }
        EXPECT_EQ(game->Data.spins, c.spins);
        EXPECT_EQ(game->Data.levelIndex, c.levelIndex);
        ASSERT_EQ(game->Data.waveData.size(), 3u) << "one entry per level, never more";
        EXPECT_EQ(game->Data.waveData[0].score, c.firstScore);
        EXPECT_EQ(engine::PlayerPrefs::GetString("playerData.unreadable"), c.stored) << "the whole text stays on disk";
        game->SavePlayerData();
        // Drops the values held in memory, so the next reads show what the save wrote to disk.
        engine::PlayerPrefs::Reload();
        EXPECT_EQ(engine::PlayerPrefs::GetString("playerData.unreadable"), c.stored) << "a save leaves it in place";
        PlayerData saved;
        ASSERT_TRUE(engine::Json::FromJsonOverwrite(engine::PlayerPrefs::GetString("playerData"), saved));
        EXPECT_EQ(saved, game->Data) << "the record saved is the record loaded";
    }
}

TEST_F(HubTest, AFailedSaveIsLoggedAsAnErrorAndKeepsTheLastSavedRecord) {
    Load();
    Frames(1);
    game->Data.spins = 4;
    game->SavePlayerData();
    const std::string saved = engine::PlayerPrefs::GetString("playerData");
    // A regular file where the data folder's file should go: no save can create its temporary.
    const std::filesystem::path folder = engine::Application::persistentDataPath();
    std::filesystem::rename(folder / "prefs.json", folder / "kept.json");
    // A directory now occupies the name prefs.json, so a save cannot put its file there. The good
    // file waits as kept.json.
    std::filesystem::create_directory(folder / "prefs.json");
    game->Data.spins = 5;
    // Created after the successful save, so the errors it holds belong to the failing one.
    RecordLog log;
    game->SavePlayerData();
    ASSERT_FALSE(log.errors.empty());
    EXPECT_THAT(log.errors.back(), testing::HasSubstr("The player record could not be saved"));
    // The directory must go first, since a file cannot be renamed over it.
    std::filesystem::remove(folder / "prefs.json");
    std::filesystem::rename(folder / "kept.json", folder / "prefs.json");
    // Memory may still hold the record with 5 spins. Rereading the restored file shows that the
    // last good save is intact.
    engine::PlayerPrefs::Reload();
    EXPECT_EQ(engine::PlayerPrefs::GetString("playerData"), saved);
}

TEST_F(HubTest, QuitGameSavesTheRecordAndQuits) {
    Load();
    Frames(1);
    game->Data.spins = 6;
    game->QuitGame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    engine::PlayerPrefs::Reload();
    PlayerData saved;
    ASSERT_TRUE(engine::Json::FromJsonOverwrite(engine::PlayerPrefs::GetString("playerData"), saved));
    EXPECT_TRUE(saved.hasQuit);
    EXPECT_EQ(saved.spins, 6);
}

// The lower second score must not replace 1200. Zeroing the field before LoadPlayerData makes sure
// the value found afterwards comes from the stored record.
TEST_F(HubTest, ANewSurvivalHighScoreIsStillThereAfterAReload) {
    Load();
    Frames(1);
    game->UpdateSurvivalHighscore(1200);
    game->UpdateSurvivalHighscore(800);
    engine::PlayerPrefs::Reload();
    game->Data.survivalScore = 0;
    game->LoadPlayerData();
    EXPECT_EQ(game->Data.survivalScore, 1200);
}

class RunResetTest : public HubTest {
protected:
    static void RegisterTemplates() {
        engine::Resources::Register("Test/Enemy", [](engine::GameObject& root) { root.AddComponent<Enemy>(); });
        engine::Resources::Register("Test/Prop", [](engine::GameObject&) {});
    }
    // The run in progress, which is reset separately from the best results in game->Data.waveData.
    WaveData& Run() const { return *game->CurrentRun(); }
};

// Lives are the wave's lives times the multiplier, cut towards zero: 5 x 1.5 = 7.5 gives 7, and 3
// x 0.5 = 1.5 gives 1. A product too large for an int stops at 2147483647, and a multiplier that
// is not a number leaves the lives as they were.
TEST_F(RunResetTest, LivesFollowTheHeartsMultiplierTruncated) {
    struct Case {
        float multiplier;
        int lives;
        int expected;
    };
    for (const Case c : {Case{1.5f, 5, 7}, Case{0.5f, 3, 1}, Case{1.0f, 10, 10}, Case{1e30f, 10, 2147483647},
                         Case{std::numeric_limits<float>::quiet_NaN(), 4, 4}}) {
        // Each case loads a new scene, so the lives and multiplier set for one do not carry into
        // the next.
        Load();
        Frames(1);
        game->spawnManager->waves[0].lives = c.lives;
        Config().SetValue("hearts_multiplier", c.multiplier);
        game->InitPlayerWaveData();
        EXPECT_EQ(Run().lives, c.expected) << c.multiplier << " x " << c.lives;
    }
}

TEST_F(RunResetTest, ParTimeAndEnemiesComeFromTheSchedule) {
    RegisterTemplates();
    Load();
    Frames(1);
    SpawnManager::Wave& wave = game->spawnManager->waves[0];
    wave.numParcels = 3;
    wave.pickupSpawnInterval = 8.0f;
    wave.pickupSpawnOffset = 3.0f;
    // The delays add up to 6 s, which over 3 parcels matches the expected spacing of 2 s. The
    // first pickup is due after 8 - 3 = 5 s. Only the two templates with an Enemy component count
    // as enemies.
    for (const auto& [delay, path] : {std::pair{1.0f, "Test/Enemy"}, {2.0f, "Test/Prop"}, {3.0f, "Test/Enemy"}}) {
        SpawnManager::SpawnPoint& point = wave.spawnPoints.emplace_back();
        point.deltaTime = delay;
        point.spawnObject = engine::Resources::Load(path);
    }
    // Leftovers of an earlier run, which the reset must clear, next to a best score, which it must
    // keep.
    Run().score = 900;
    Run().killStreakCounter = 4;
    game->Data.waveData[0].score = 5000;

    game->InitPlayerWaveData();

    EXPECT_FLOAT_EQ(Run().bonusTimer, 11.0f);
    EXPECT_EQ(Run().enemiesLeft, 2);
    EXPECT_FLOAT_EQ(Run().parcelTimerDelta, 2.0f);
    EXPECT_FLOAT_EQ(Run().pickupTimer, 5.0f);
    EXPECT_EQ(Run().parcelsLeft, 3);
    EXPECT_EQ(Run().score, 0);
    EXPECT_EQ(Run().killStreakCounter, 0);
    EXPECT_FLOAT_EQ(Run().killStreakMultiplier, 1.0f);
    EXPECT_EQ(game->Data.waveData[0].score, 5000) << "the best record is untouched";

    // Zero parcels would mean dividing by zero, so the spacing from the previous reset stays.
    wave.numParcels = 0;
    game->InitPlayerWaveData();
    EXPECT_FLOAT_EQ(Run().parcelTimerDelta, 2.0f) << "without presents the spacing keeps its value";
}

// Spins end at 5 + 2 = 7: the second "a" repeats an id, and the entries with an empty id, type 4
// or a negative amount are refused. Refused gifts are not recorded as consumed either.
TEST_F(HubTest, GiftsAreAppliedOncePerId) {
    const char* gifts = R"({"Gifts":[{"Id":"a","Type":0,"Amount":5},{"Id":"a","Type":0,"Amount":5},
        {"Id":"b","Type":0,"Amount":2},{"Id":"","Type":0,"Amount":9},{"Id":"c","Type":4,"Amount":9},
        {"Id":"d","Type":0,"Amount":-9}]})";
    // The second start loads the record the first one saved. Its consumed ids keep the same
    // settings from raising 7 to 14.
    for (int start = 0; start < 2; ++start) {
        Load();
        Config().SetValue("gifts", std::string(gifts));
        Frames(1);
        EXPECT_EQ(game->Data.spins, 7) << "start " << start;
        ASSERT_EQ(game->Data.consumedGifts.size(), 2u);
        EXPECT_EQ(game->Data.consumedGifts[1].Id, "b");
        engine::PlayerPrefs::Reload();
        EXPECT_NE(engine::PlayerPrefs::GetString("playerData"), "") << "consuming saves, also when nothing was new";
    }
}

// An empty gift list and text that is not JSON both leave the preferences without a record, so
// merely starting the game writes nothing.
TEST_F(HubTest, NoConfiguredGiftsSavesNothing) {
    for (const char* gifts : {"", R"({"Gifts":[]})", "not json"}) {
        Load();
        Config().SetValue("gifts", std::string(gifts));
        Frames(1);
        EXPECT_FALSE(engine::PlayerPrefs::HasKey("playerData")) << gifts;
        EXPECT_EQ(game->Data.spins, 0);
    }
}

}  // namespace
}  // namespace hubtest
