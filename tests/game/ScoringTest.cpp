/*
 * Plays a level in a town scene through scoring, kill streaks, lives and the ways a run can end,
 * and checks what the game leaves behind. StartLevel() has to come first, since it loads the scene
 * and starts the run whose record Run() returns. A test then feeds the run with shots, hits and
 * points, ends it with LevelFinished() or GameOver(), and reads the run record, the level's best
 * record, the saved player data, the analytics reports, the leaderboard submissions or the screen
 * on show. The tables hold the rules and their boundaries, one case to a row.
 */
#include <functional>

#include "HubFixture.h"
#include "actors/Fireworks.h"
#include "engine/core/Objects.h"
#include "game/PlayerDataJson.h"
#include "engine/ui/Text.h"
#include "tests/support/TestNames.h"
#include "ui/Localization.h"
#include "ui/SuperMessage.h"

namespace hubtest {
namespace {

// The position passed in with a kill. Messages are expected at offsets from it: the points text at
// (1.5, 2.3, 8) and the streak text at (0.5, 3.2, 8).
const engine::Vector3 kHead{1.0f, 1.5f, 8.0f};
// Both the level-finished and the game-over message are expected at this point.
const engine::Vector3 kLevelEndPoint{-4.0f, 2.0f, 4.0f};

// The fatal assertion on null leaves just this helper, before the pointer is used; the calling
// test goes on. Position and delay are compared with a small rounding tolerance, text and size
// exactly.
void ExpectMessage(const SuperMessage* message, engine::Vector3 pos, const std::string& text, float delay,
                   int relFontSize) {
    ASSERT_NE(message, nullptr);
    const engine::Vector3 at = message->transform().position();
    EXPECT_FLOAT_EQ(at.x, pos.x);
    EXPECT_FLOAT_EQ(at.y, pos.y);
    EXPECT_FLOAT_EQ(at.z, pos.z);
    EXPECT_EQ(message->text, text);
    EXPECT_FLOAT_EQ(message->delay, delay);
    EXPECT_EQ(message->relFontSize, relFontSize);
}

// A town scene with a level being played.
class ScoringTest : public HubTest {
protected:
    // Gives every wave the same star goals, so that the expected stars follow from the score
    // alone, then picks the level and initialises it. Reports recorded up to then are dropped,
    // which lets tests compare the whole report list with what the end of the run sent. `levels`
    // decides which index is the last level.
    void StartLevel(int level, int levels = 3) {
        Load({.levels = levels});
        Frames(1);
        for (SpawnManager::Wave& wave : game->spawnManager->waves) {
            wave.goal2Stars = 20000;
            wave.goal3Stars = 30000;
        }
        game->DynamicData.levelIndex = level;
        game->InitLevel();
        analytics->reports.clear();
    }

    // Tests write the timers straight into the live record through this reference.
    WaveData& Run() const { return *game->CurrentRun(); }
    // Looks the record up by the level being played at the time of the call, so
    // DynamicData.levelIndex has to be set first.
    WaveData& Best() const { return game->Data.waveData[game->DynamicData.levelIndex]; }
    GUIManager& Gui() const { return *game->guiManager; }

    // Steps the world `seconds` of game time in frames whose times add up exactly.
    void Wait(float seconds) {
        // 0.25 is a power of two, so the subtraction and the summed frame times stay exact: 3.0
        // becomes twelve frames with no remainder, 3.01 twelve frames and one of about 0.01. The
        // streak's three-second limit is tested on that edge.
        while (seconds >= 0.25f) {
            world.Step(0.25f);
            seconds -= 0.25f;
        }
        if (seconds > 0.0f) world.Step(seconds);
    }

    // A run that took 20 s at a par of 20 s, with 15 hits of 20 shots: 17,500 bonus points.
    void PlayParRun(int killScore) {
        // Finishing at par time earns the full 10,000, and 15 / 20 = 0.75 earns 7,500, so a
        // finished level ends with killScore + 17,500.
        Run().timer = 20.0f;
        Run().bonusTimer = 20.0f;
        game->AddShots(20);
        game->AddHits(15);
        game->AddScore(killScore);
    }

    // The comparison yields 0 or 1, so the sum is the number of reports with that name.
    int Reports(const std::string& what) const {
        int count = 0;
        for (const auto& report : analytics->reports) count += report.what == what;
        return count;
    }

    // Reads the save back through JSON into a new PlayerData, so comparing the result with
    // game->Data also checks that the data survives saving and loading.
    static PlayerData Stored() {
        PlayerData stored;
        engine::Json::FromJsonOverwrite(engine::PlayerPrefs::GetString("playerData"), stored, nullptr);
        return stored;
    }
};

struct Kill {
    float gap;               // seconds of play since the previous kill
    int counter;             // the streak counter after the kill
    float multiplier;        // the multiplier after the kill
    const char* streakText;  // the streak message's suffix, or null for none
};

// The kills happen in order within one run, and the streak state carries over from one to the
// next.
struct StreakCase {
    const char* name;
    std::vector<Kill> kills;
};

class KillStreakTest : public ScoringTest, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(KillStreakTest, CountsMultipliesAndAnnounces) {
    StartLevel(0);
    int kill = 0;
    for (const Kill& k : GetParam().kills) {
        SCOPED_TRACE("kill " + std::to_string(++kill));
        Wait(k.gap);
        // Serves as the old message count and as the index of the first new message. New messages
        // therefore have to be appended, and older ones have to stay in the list during the call.
        const size_t before = Gui().ShowingSuperMessages().size();

        game->CheckKillStreak(150, kHead);

        EXPECT_EQ(Run().killStreakCounter, k.counter);
        EXPECT_FLOAT_EQ(Run().killStreakMultiplier, k.multiplier);
        // A kill restarts the pause timer, even the one that breaks a streak.
        EXPECT_FLOAT_EQ(Run().killStreakTimer, 0.0f);
        const std::vector<SuperMessage*> messages = Gui().ShowingSuperMessages();
        ASSERT_EQ(messages.size() - before, k.streakText ? 2u : 1u);
        // The text shows the points as passed in: it stays "150" even when the multiplier is 5.
        ExpectMessage(messages[before], kHead + engine::Vector3(0.5f, 0.8f, 0.0f), "150", 0.0f, 0);
        if (k.streakText) {
            ExpectMessage(messages[before + 1], kHead + engine::Vector3(-0.5f, 1.7f, 0.0f),
                          Localization::Get("Hitstreak-Key") + k.streakText, 0.2f, 4);
        }
    }
}

// Five kills a second apart, from the first kill of a run: the streak climbs to x5.
std::vector<Kill> FiveInAStreak(std::vector<Kill> then) {
    // Counts 2 to 5 set the multiplier to the count and announce it; the first kill counts without
    // a streak message.
    std::vector<Kill> kills{
        {0, 1, 1, nullptr}, {1, 2, 2, " x2"}, {1, 3, 3, " x3"}, {1, 4, 4, " x4"}, {1, 5, 5, " x5"}};
    kills.insert(kills.end(), then.begin(), then.end());
    return kills;
}

// A pause of exactly 3 s continues a streak and 3.01 s breaks it. The sixth kill raises the
// counter but leaves the multiplier at 5, with no message. A break sets the counter to 0, not 1,
// and leaves the multiplier alone. After the ten-second pause the counter thus goes 0, 1, 2, and
// the multiplier stays at 3 until the last of these kills sets it to 2.
INSTANTIATE_TEST_SUITE_P(
    Table, KillStreakTest,
    ::testing::Values(
        StreakCase{"SixthAndSeventhKillKeepFive", FiveInAStreak({{1, 6, 5, nullptr}, {1, 7, 5, nullptr}})},
        StreakCase{"ExactlyThreeSecondsContinues", {{0, 1, 1, nullptr}, {3.0f, 2, 2, " x2"}}},
        StreakCase{"JustOverThreeSecondsBreaks", {{0, 1, 1, nullptr}, {3.01f, 0, 1, nullptr}}},
        StreakCase{"ThreeKillsAfterALongPause",
                   {{0, 1, 1, nullptr},
                    {1, 2, 2, " x2"},
                    {1, 3, 3, " x3"},
                    {10, 0, 3, nullptr},
                    {1, 1, 3, nullptr},
                    {1, 2, 2, " x2"}}},
        StreakCase{"BrokenStreakKeepsItsMultiplier", FiveInAStreak({{4, 0, 5, nullptr}, {0.5f, 1, 5, nullptr}})}),
    test_support::CaseName());

// The best record is copied before the counters change, so the last check shows that none of them
// reaches it during play. A negative score is subtracted, 300 - 50 = 250, and the 11 lives are a
// starting 10 plus one.
TEST_F(ScoringTest, CountersAddToTheRunOnly) {
    StartLevel(1);
    const WaveData best = Best();
    game->AddScore(300);
    game->AddScore(-50);
    game->AddShots(4);
    game->AddHits(3);
    game->AddParcels(2);
    game->AddLives(1);
    EXPECT_EQ(Run().score, 250);
    EXPECT_EQ(Run().shotsfired, 4);
    EXPECT_EQ(Run().hits, 3);
    EXPECT_EQ(Run().parcelsClaimed, 2);
    EXPECT_EQ(Run().lives, 11);
    EXPECT_EQ(Best(), best);
}

// `before` brings the game into the state under test; `change` is the difference that
// AddLives(lives) then has to make.
struct LivesCase {
    const char* name;
    std::function<void(Game&)> before;
    int lives;
    int change;
};

class LivesTest : public ScoringTest, public ::testing::WithParamInterface<LivesCase> {};

TEST_P(LivesTest, HitsCostOnlyDuringPlay) {
    StartLevel(0);
    GetParam().before(*game);
    // Read after the hook, so that whatever ending or leaving the run does to the record stays out
    // of the difference.
    const int before = Run().lives;
    game->AddLives(GetParam().lives);
    EXPECT_EQ(Run().lives - before, GetParam().change);
}

// Losses are ignored after a finish, after a quit and while the state is GameOver. Gains still
// count in the menu.
INSTANTIATE_TEST_SUITE_P(
    Table, LivesTest,
    ::testing::Values(LivesCase{"HitInGame", [](Game&) {}, -1, -1},
                      LivesCase{"HeartInGame", [](Game&) {}, 2, 2},
                      LivesCase{"HitAfterLevelFinished", [](Game& g) { g.LevelFinished(); }, -1, 0},
                      LivesCase{"HitWhileTheRunEnds", [](Game& g) { g.gameState = GameState::GameOver; }, -1, 0},
                      LivesCase{"HitAfterQuit", [](Game& g) { g.QuitToMenu(); }, -3, 0},
                      LivesCase{"HeartInMenu", [](Game& g) { g.NewMenu(false); }, 1, 1}),
    test_support::CaseName());

// Times are in seconds, with bonusTimer as the par time. The score expected at the end is
// killScore + timeBonus + accuracyBonus.
struct LevelEnd {
    const char* name;
    float timer;
    float bonusTimer;
    int hits;
    int shots;
    int killScore;
    int timeBonus;
    float accuracy;
    int accuracyBonus;
    int stars;  // goals 20,000 and 30,000
};

class LevelEndTest : public ScoringTest, public ::testing::WithParamInterface<LevelEnd> {};

TEST_P(LevelEndTest, AddsBonusesAndStars) {
    const LevelEnd& e = GetParam();
    StartLevel(0);
    Run().timer = e.timer;
    Run().bonusTimer = e.bonusTimer;
    game->AddHits(e.hits);
    game->AddShots(e.shots);
    game->AddScore(e.killScore);

    game->LevelFinished();

    // The cast drops the fraction, so a ratio just above 0.5 still reads as 5,000.
    EXPECT_EQ(static_cast<int>(game->timeScoreRatio * 10000), e.timeBonus);
    EXPECT_FLOAT_EQ(Run().accuracy, e.accuracy);
    // After a finish the run record still holds its figures, whereas GameOver() leaves it reset.
    EXPECT_EQ(Run().score, e.killScore + e.timeBonus + e.accuracyBonus);
    EXPECT_EQ(Run().maxScore, 20000);
    EXPECT_EQ(Run().stars, e.stars);
    EXPECT_EQ(Best().stars, e.stars);
    EXPECT_EQ(game->gameState, GameState::Menu);
}

// The time bonuses fit 0.5 + par / time, capped at 1, times 10,000: 20 / 80 gives 0.75 and 7,500,
// twice the par still gives 10,000, and a very long run tends to 5,000. A timer of 0 earns none.
// Star goals are inclusive: 2,500 + 10,000 + 7,500 = 20,000 earns two stars, one point less earns
// one. Accuracy has no cap, so 12 hits of 10 shots give 1.2 and 12,000 points, while no shots give
// 0.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelEndTest,
    ::testing::Values(LevelEnd{"AtParTime", 20, 20, 15, 20, 0, 10000, 0.75f, 7500, 1},
                      LevelEnd{"TwiceParTimeAtTwoStarGoal", 40, 20, 15, 20, 2500, 10000, 0.75f, 7500, 2},
                      LevelEnd{"OnePointUnderTwoStars", 40, 20, 15, 20, 2499, 10000, 0.75f, 7500, 1},
                      LevelEnd{"FourTimesParTimeAtThreeStarGoal", 80, 20, 10, 10, 12500, 7500, 1.0f, 10000, 3},
                      LevelEnd{"VeryLongRunKeepsHalf", 1.0e6f, 20, 5, 10, 0, 5000, 0.5f, 5000, 1},
                      LevelEnd{"TimerZeroNoTimeBonus", 0, 20, 15, 20, 0, 0, 0.75f, 7500, 1},
                      LevelEnd{"NoShotsNoAccuracyBonus", 20, 20, 0, 0, 0, 10000, 0.0f, 0, 1},
                      LevelEnd{"TwelveHitsOfTenShots", 20, 20, 12, 10, 0, 10000, 1.2f, 12000, 2}),
    test_support::CaseName());

struct BestCase {
    const char* name;
    WaveData best;      // score, stars, accuracy, parcels, timer before the finish
    WaveData expected;  // the same members after a run of 15,000 points, 1 star, 0.5, 2 presents, 25 s
};

// Fills the five members that the test compares and leaves the rest at their defaults.
WaveData Bests(int score, int stars, float accuracy, int parcels, float timer) {
    WaveData wave;
    wave.score = score;
    wave.stars = stars;
    wave.accuracy = accuracy;
    wave.parcelsClaimed = parcels;
    wave.timer = timer;
    return wave;
}

class BestsTest : public ScoringTest, public ::testing::WithParamInterface<BestCase> {};

TEST_P(BestsTest, KeepTheBetterOfEachAndAreSaved) {
    StartLevel(1);
    // A reference into game->Data, so the checks after the finish read the updated record.
    WaveData& best = Best();
    const WaveData& b = GetParam().best;
    best.score = b.score;
    best.stars = b.stars;
    best.accuracy = b.accuracy;
    best.parcelsClaimed = b.parcelsClaimed;
    best.timer = b.timer;
    // Level 0 isn't played here. Its 700 points and 2 stars show that the totals add up the
    // levels' bests, not the runs: a best of 60,000 that stays gives 60,700.
    game->Data.waveData[0].score = 700;
    game->Data.waveData[0].stars = 2;
    Run().timer = 25.0f;
    Run().bonusTimer = 25.0f;
    // Par time earns 10,000 and 5 hits of 10 earn 5,000. The 15,000 points are under the two-star
    // goal, hence one star.
    game->AddShots(10);
    game->AddHits(5);
    game->AddParcels(2);

    game->LevelFinished();

    const WaveData& e = GetParam().expected;
    EXPECT_EQ(best.score, e.score);
    EXPECT_EQ(best.stars, e.stars);
    EXPECT_FLOAT_EQ(best.accuracy, e.accuracy);
    EXPECT_EQ(best.parcelsClaimed, e.parcelsClaimed);
    EXPECT_FLOAT_EQ(best.timer, e.timer);
    EXPECT_EQ(game->Data.totalScore, 700 + e.score);
    EXPECT_EQ(game->Data.totalStars, 2 + e.stars);
    // Holds only if the save includes the new bests and totals, so saving has to come after they
    // are updated.
    EXPECT_EQ(Stored(), game->Data);
}

// A lower time is better, while the other members are better when higher: a best of 15 s stays
// against this run's 25 s, and 30 s gives way to it. A default record takes the run's time, so an
// unset time must not count as a faster one.
INSTANTIATE_TEST_SUITE_P(
    Table, BestsTest,
    ::testing::Values(BestCase{"FirstFinishSetsEveryBest", WaveData{}, Bests(15000, 1, 0.5f, 2, 25)},
                      BestCase{"BetterBestsStay", Bests(60000, 3, 0.9f, 4, 15), Bests(60000, 3, 0.9f, 4, 15)},
                      BestCase{"BetterRunReplaces", Bests(1000, 1, 0.1f, 0, 30), Bests(15000, 1, 0.5f, 2, 25)}),
    test_support::CaseName());

// `unlocked` and `after` are the saved Data.levelIndex before and after the finish; `played` goes
// into DynamicData.levelIndex.
struct UnlockCase {
    int unlocked;
    int played;
    int after;
};

class UnlockTest : public ScoringTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockTest, OpensTheNextLevelOnly) {
    StartLevel(GetParam().played, 10);
    game->Data.levelIndex = GetParam().unlocked;
    game->LevelFinished();
    EXPECT_EQ(game->Data.levelIndex, GetParam().after);
    EXPECT_EQ(Stored().levelIndex, GetParam().after);
}

// Replaying level 5 with 7 open leaves 7. Finishing the last of the ten levels, index 9, stores
// 10, so the saved value can be one past the last level index.
INSTANTIATE_TEST_SUITE_P(Table, UnlockTest,
                         ::testing::Values(UnlockCase{7, 5, 7}, UnlockCase{2, 2, 3}, UnlockCase{0, 0, 1},
                                           UnlockCase{9, 9, 10}));

// The run ends at 1,000 + 17,500 = 18,500 points, under 20,000, hence one star. std::get throws on
// another type, so the test also pins int for stars and score and float for accuracy, besides the
// order of the entries.
TEST_F(ScoringTest, LevelCompleteEventCarriesTheResult) {
    StartLevel(2, 5);
    PlayParRun(1000);
    game->LevelFinished();

    ASSERT_EQ(analytics->Names(), std::vector<std::string>{"LevelComplete"});
    const auto& report = analytics->reports[0];
    EXPECT_EQ(report.levelIndex, 2);
    ASSERT_EQ(report.data.size(), 3u);
    EXPECT_EQ(report.data[0].first, "level_stars");
    EXPECT_EQ(std::get<int>(report.data[0].second), 1);
    EXPECT_EQ(report.data[1].first, "level_score");
    EXPECT_EQ(std::get<int>(report.data[1].second), 18500);
    EXPECT_EQ(report.data[2].first, "level_accuracy");
    EXPECT_FLOAT_EQ(std::get<float>(report.data[2].second), 0.75f);
}

// `boards` lists the submissions in the order expected, `refreshes` the leaderboard updates that
// the interface should have recorded.
struct BoardCase {
    const char* name;
    int level;
    RecordingLeaderboardService::Answer answer;
    std::vector<std::string> boards;
    std::vector<std::pair<std::string, bool>> refreshes;
};

constexpr auto kSuccess = RecordingLeaderboardService::Answer::Success;
constexpr auto kError = RecordingLeaderboardService::Answer::Error;

class LeaderboardTest : public ScoringTest, public ::testing::WithParamInterface<BoardCase> {};

TEST_P(LeaderboardTest, SubmitsTheLevelAndTheTotal) {
    const BoardCase& c = GetParam();
    // With 26 levels, none of the levels in the table is the last one, so the post-level screen is
    // right for each of them.
    StartLevel(c.level, 26);
    game->leaderboards->answer = c.answer;
    // In level 23 the total is 4,000 + 18,000 = 22,000 while the level's board gets 18,000, which
    // tells the two scores apart. In level 0 the run's 18,000 replaces the 4,000.
    game->Data.waveData[0].score = 4000;
    PlayParRun(500);

    game->LevelFinished();

    std::vector<std::string> boards;
    for (const auto& submission : game->leaderboards->submissions) {
        boards.push_back(submission.leaderboardId);
        const std::int64_t expected = submission.leaderboardId == "global" ? game->Data.totalScore : Run().score;
        EXPECT_EQ(submission.score, expected) << submission.leaderboardId;
    }
    EXPECT_EQ(boards, c.boards);
    EXPECT_EQ(Gui().leaderboardRefreshes(), c.refreshes);
    EXPECT_EQ(Gui().currentIndex(), 4) << "the post-level screen, whatever the boards answered";
    EXPECT_EQ(game->gameState, GameState::Menu);
}

// Level 23 still has a board of its own, while level 24 submits the total alone. A successful
// level submission refreshes that board; the global one causes no refresh, and neither does a
// failed submission.
INSTANTIATE_TEST_SUITE_P(
    Table, LeaderboardTest,
    ::testing::Values(BoardCase{"LevelZero", 0, kSuccess, {"level_0", "global"}, {{"level_0", true}}},
                      BoardCase{"Level23", 23, kSuccess, {"level_23", "global"}, {{"level_23", true}}},
                      BoardCase{"Level24OnlyGlobal", 24, kSuccess, {"global"}, {}},
                      BoardCase{"FailedSubmissionsChangeNothing", 0, kError, {"level_0", "global"}, {}}),
    test_support::CaseName());

// The answer is held back until the interface's object is destroyed. The extra frame lets the
// destruction take effect, which the assertion confirms. Nothing is checked after AnswerLater():
// the test passes if the late callback copes with the missing interface.
TEST_F(ScoringTest, AnAnswerAfterTheInterfaceIsGoneDoesNothing) {
    StartLevel(0);
    game->leaderboards->answer = RecordingLeaderboardService::Answer::Later;
    PlayParRun(0);
    game->LevelFinished();
    engine::Destroy(&Gui().gameObject());
    Frames(1);
    ASSERT_FALSE(game->guiManager);

    game->leaderboards->AnswerLater();
}

struct EndScreenCase {
    const char* name;
    int level;
    int screen;
    const char* preLevelInfo;  // the key of the text it shows
};

class EndScreenTest : public ScoringTest, public ::testing::WithParamInterface<EndScreenCase> {};

TEST_P(EndScreenTest, ShowsThePostLevelOrTheClosingScreen) {
    StartLevel(GetParam().level, 3);
    auto* info = engine::GameObject::Create("PreLevelInfo")->AddComponent<engine::Text>();
    info->SetText("Level 1");
    Gui().preLevelInfo = info;
    // The template carries two rockets under one root. CreateFireworks() has to run before the
    // finish, because the checks below read fireworksInstance.
    engine::Resources::Register("TestFireworks", [](engine::GameObject& root) {
        for (int i = 0; i < 2; ++i) engine::GameObject::Create("Rocket", &root.transform())->AddComponent<Fireworks>();
    });
    game->fireworks = engine::Resources::Load("TestFireworks");
    game->CreateFireworks();
    PlayParRun(0);

    game->LevelFinished();

    EXPECT_EQ(Gui().currentIndex(), GetParam().screen);
    EXPECT_EQ(info->text(), Localization::Get(GetParam().preLevelInfo));
    ASSERT_FALSE(Gui().ShowingSuperMessages().empty());
    ExpectMessage(Gui().ShowingSuperMessages().back(), kLevelEndPoint, Localization::Get("Level-Finished-Key"), 0.0f, 8);
    for (Fireworks* rocket : game->fireworksInstance->GetComponentsInChildren<Fireworks>()) {
        EXPECT_EQ(rocket->m_state, Fireworks::State::Ready);
    }
    // Without this count the loop above would also pass with no rockets at all.
    EXPECT_EQ(game->fireworksInstance->GetComponentsInChildren<Fireworks>().size(), 2u);
    EXPECT_EQ(game->gameState, GameState::Menu);
}

// There are three levels, so index 2 is the last one and leads to screen 3 instead of 4.
INSTANTIATE_TEST_SUITE_P(Table, EndScreenTest,
                         ::testing::Values(EndScreenCase{"FirstLevel", 0, 4, "Level-Name-0"},
                                           EndScreenCase{"SecondToLast", 1, 4, "Level-Name-1"},
                                           // The closing text goes into the level name, which the
                                           // map's refresh on the way to the menu writes again; the
                                           // all-done screen shows the closing text on its own.
                                           EndScreenCase{"LastLevel", 2, 3, "Level-Name-2"}),
                         test_support::CaseName());

// Finished, this run would score 9,000 + 17,500 = 26,500 and earn two stars, so a best, a total or
// a submission made by mistake would show in the comparisons. The stored string is compared as
// well as the data in memory, since either could change without the other.
TEST_F(ScoringTest, FailedLevelSendsItsEventsAndSavesNothing) {
    StartLevel(1);
    const std::string storedBefore = engine::PlayerPrefs::GetString("playerData");
    const PlayerData dataBefore = game->Data;
    PlayParRun(9000);

    game->GameOver(false);

    EXPECT_EQ(analytics->Names(), (std::vector<std::string>{"LevelFail", "GameOver"}));
    for (const auto& report : analytics->reports) {
        EXPECT_EQ(report.levelIndex, 1);
        EXPECT_TRUE(report.data.empty());
    }
    EXPECT_EQ(Gui().currentIndex(), 6) << "the fail screen";
    ASSERT_FALSE(Gui().ShowingSuperMessages().empty());
    ExpectMessage(Gui().ShowingSuperMessages().back(), kLevelEndPoint, Localization::Get("Game-Over-Key"), 0.0f, 8);
    EXPECT_EQ(game->Data, dataBefore);
    EXPECT_EQ(engine::PlayerPrefs::GetString("playerData"), storedBefore);
    EXPECT_TRUE(game->leaderboards->submissions.empty());
    EXPECT_EQ(game->gameState, GameState::Menu);
    EXPECT_EQ(Run().score, 0) << "the run record is reset";
}

struct FinishOnceCase {
    const char* name;
    std::function<void(Game&)> end;  // how the run ended before the late finish
};

class FinishOnceTest : public ScoringTest, public ::testing::WithParamInterface<FinishOnceCase> {};

// Two late finishes are tried: a direct call, and the one scheduled 2.5 s ahead, which the 3 s
// wait outlasts.
TEST_P(FinishOnceTest, ALateFinishDoesNothing) {
    StartLevel(0);
    PlayParRun(0);
    game->Invoke("LevelFinished", 2.5f);
    GetParam().end(*game);
    // The reference values are taken after the run has ended, because in the AfterFinish case the
    // level has by then been completed once.
    const int completed = Reports("LevelComplete");
    const PlayerData data = game->Data;
    const std::string stored = engine::PlayerPrefs::GetString("playerData");
    const size_t submissions = game->leaderboards->submissions.size();
    const int screen = Gui().currentIndex();

    game->LevelFinished();
    Wait(3.0f);

    EXPECT_EQ(Reports("LevelComplete"), completed);
    EXPECT_EQ(game->Data, data);
    EXPECT_EQ(engine::PlayerPrefs::GetString("playerData"), stored);
    EXPECT_EQ(game->leaderboards->submissions.size(), submissions);
    EXPECT_EQ(Gui().currentIndex(), screen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FinishOnceTest,
    ::testing::Values(FinishOnceCase{"AfterFinish", [](Game& g) { g.LevelFinished(); }},
                      FinishOnceCase{"AfterGameOver", [](Game& g) { g.GameOver(false); }},
                      FinishOnceCase{"AfterQuitToMenu", [](Game& g) { g.QuitToMenu(); }}),
    test_support::CaseName());

// The checks at 2.25 s and 2.75 s lie on either side of the 2.5 s delay. With no other end in
// between, the scheduled call has to complete the level exactly once.
TEST_F(ScoringTest, DelayedFinishByNameEndsALevelStillPlayed) {
    StartLevel(0);
    PlayParRun(0);
    game->Invoke("LevelFinished", 2.5f);
    Wait(2.25f);
    EXPECT_EQ(Reports("LevelComplete"), 0);
    Wait(0.5f);
    EXPECT_EQ(Reports("LevelComplete"), 1);
    EXPECT_EQ(game->gameState, GameState::Menu);
}

}  // namespace
}  // namespace hubtest
