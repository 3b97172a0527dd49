/*
 * Tests the screens around a level: the score breakdown, the level map, the pre-level screen with
 * its ad button, and the post-level count-up. The breakdown is computed from a plain run without a
 * scene, while the other tests load a town and change its records before they call the interface.
 * Data is the saved record, with unlocked levels, best scores and total stars; DynamicData holds
 * the current run and the selected level. Screen updates read both, so a test must set them before
 * the call and then step time for the transitions and rolls.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/support/TestNames.h"
#include "ui/AdButton.h"
#include "ui/LevelMapItem.h"
#include "ui/Localization.h"
#include "ui/PostLevelBreakdown.h"

namespace uitest {
namespace {

using hubtest::LogLines;

// --- post-level breakdown -------------------------------------------------------------------------

struct BreakdownCase {
    const char* name;
    // Filled by position in the table, so the order of the values must follow the declaration of
    // Run.
    PostLevelBreakdown::Run run;
    const char* time;
    const char* accuracy;
    // The accuracy share times 10000: 0.625 gives 6250.
    const char* accuracyScore;
    const char* parcels;
    // The run's time ratio times 10000, so 0.5 gives 5000; it does not come from the time text.
    const char* timeScore;
    // What remains of the score after the other three lines. For the first case that is 20000 -
    // 5000 - 6250 - 2000 = 6750, with 1000 for each of the two parcels.
    const char* kidsScore;
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of its raw
// bytes when a case fails.
void PrintTo(const BreakdownCase& c, std::ostream* os) { *os << c.name; }

class BreakdownTest : public testing::TestWithParam<BreakdownCase> {};

TEST_P(BreakdownTest, TextsAsThePostLevelScreenShowsThem) {
    const BreakdownCase& c = GetParam();
    const PostLevelBreakdown b = PostLevelBreakdown::Of(c.run);
    EXPECT_EQ(b.time, c.time);
    EXPECT_EQ(b.accuracy, c.accuracy);
    EXPECT_EQ(b.accuracyScore, c.accuracyScore);
    EXPECT_EQ(b.parcels, c.parcels);
    EXPECT_EQ(b.timeScore, c.timeScore);
    EXPECT_EQ(b.kidsScore, c.kidsScore);
    EXPECT_EQ(b.score, std::to_string(c.run.score));
    EXPECT_EQ(b.reachScore, std::to_string(c.run.goal3Stars));
    EXPECT_EQ(b.kidsAmount, std::to_string(c.run.kids));
    // The parcels' score has no column in the table; this sum is what pins it. In the first case
    // 5000 + 6250 + 6750 leaves 2000 of the 20000.
    EXPECT_EQ(std::stoll(b.timeScore) + std::stoll(b.accuracyScore) + std::stoll(b.parcelsScore) + std::stoll(b.kidsScore),
              c.run.score)
        << "the four lines add up to the score";
}

// Stands for a time, an accuracy or a ratio that is not a number. Each must read as zero, so the
// whole score of 100 falls to the kids' line.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The second case is 3725 s, or 1 h 2 min 5 s, and shows "2m 5s " because whole hours are dropped.
// The trailing space is part of the time text. The third has four parcels out of one, which is
// neither capped in the text nor in the score.
INSTANTIATE_TEST_SUITE_P(
    Table, BreakdownTest,
    testing::Values(
        BreakdownCase{"AMinuteAndFive", {65.4f, 0.625f, 2, 20000, 0.5f, 22800, 3, 6}, "1m 5s ", "62.5%", "6250", "2/3",
                      "5000", "6750"},
        BreakdownCase{"TheHourIsNotShown", {3725.0f, 0.5f, 1, 15000, 0.75f, 0, 5, 4}, "2m 5s ", "50.0%", "5000", "1/5",
                      "7500", "1500"},
        BreakdownCase{"PresentsOutOfOne", {10.0f, 1.0f, 4, 30000, 0.0f, 0, 1, 2}, "0m 10s ", "100.0%", "10000", "4/1",
                      "0", "16000"},
        BreakdownCase{"NothingPlayed", {0.0f, 0.0f, 0, 0, 0.0f, 0, 0, 0}, "0m 0s ", "0.0%", "0", "0/0", "0", "0"},
        BreakdownCase{"NotANumberCountsNothing", {kNaN, kNaN, 0, 100, kNaN, 0, 3, 1}, "0m 0s ", "0.0%", "0", "0/3", "0",
                      "100"}),
    test_support::CaseName());

// --- level map ------------------------------------------------------------------------------------

class LevelScreensTest : public InterfaceTest {
protected:
    // Gives both records one entry per level, so the tests can write to any level's entry by
    // index. It must run first in a test, since it loads the scene that the other helpers read.
    void LoadTown(int levels = 6) {
        LoadScene({.levels = levels});
        game->Data.waveData.resize(static_cast<std::size_t>(levels));
        game->DynamicData.waveData.resize(static_cast<std::size_t>(levels));
    }
    LevelMapItem& Entry(int i) const { return *Gui().levelMapList[static_cast<std::size_t>(i)]; }
    // Returns star numbers counted from 1. Each star object stands for a whole rating, so an entry
    // with two stars gives {2}, not {1, 2}.
    static std::vector<int> ShownStars(const LevelMapItem& item) {
        std::vector<int> shown;
        for (std::size_t k = 0; k < item.stars.size(); ++k) {
            if (Active(item.stars[k])) shown.push_back(static_cast<int>(k) + 1);
        }
        return shown;
    }
};

// One press on a map entry: its state before, how it must look after the map update, and what the
// press does.
struct MapCase {
    const char* name;
    int entry;
    bool santa;
    int totalStars;
    // Also decides the frame's colour and whose stars are shown. A Santa level that is unlocked
    // but short of stars has both its number and its lock.
    bool numberShown;
    bool lockShown;
    bool opens;  // pressing it opens the pre-level screen
    // The lines logged by the press; empty when the press is silent.
    std::vector<std::string> info;
};

void PrintTo(const MapCase& c, std::ostream* os) { *os << c.name; }

class MapTable : public LevelScreensTest, public testing::WithParamInterface<MapCase> {};

// The saved record has levels 0 to 2 unlocked; the Santa gate is 12 stars.
TEST_P(MapTable, LocksAndTheSantaGate) {
    const MapCase& c = GetParam();
    LoadTown();
    Gui().santaUnlockAmount = 12;
    game->Data.levelIndex = 2;
    game->Data.totalStars = c.totalStars;
    // The record says 2 stars while the entry already shows 3. After the update an unlocked entry
    // must show the record's 2, and a locked one must still show 3.
    game->Data.waveData[static_cast<std::size_t>(c.entry)].stars = 2;
    Entry(c.entry).isSantaLevel = c.santa;
    Entry(c.entry).numberOfStars = 3;
    Entry(c.entry).UpdateStarsVisuals();
    // Level 0 is selected beforehand, so a refused press can be told by the index staying at 0.
    game->DynamicData.levelIndex = 0;

    Gui().UpdateLevelMap(0);
    EXPECT_EQ(Active(Entry(c.entry).levelNumberText), c.numberShown);
    EXPECT_EQ(Active(Entry(c.entry).locked), c.lockShown);
    const engine::Color frame = Entry(c.entry).frame->color();
    EXPECT_FLOAT_EQ(frame.a, c.numberShown ? 1.0f : 0.5f);
    EXPECT_FLOAT_EQ(frame.r, c.numberShown ? 1.0f : 0.0f);
    EXPECT_EQ(ShownStars(Entry(c.entry)), std::vector<int>{c.numberShown ? 2 : 3}) << "a locked entry keeps its stars";

    LogLines info(engine::LogType::Log);
    // This is the press on the entry. The wait after it lets the move to the next screen finish
    // before the index is read.
    Entry(c.entry).SetLevelNumber();
    Seconds(0.4f);
    EXPECT_EQ(info.lines, c.info);
    // Screen 2 is the pre-level screen; 0 means that the map is still in front.
    EXPECT_EQ(Gui().currentIndex(), c.opens ? 2 : 0);
    EXPECT_EQ(game->DynamicData.levelIndex, c.opens ? c.entry : 0);
    if (c.opens) {
        EXPECT_EQ(Gui().preSelectedLevel->text(), std::to_string(c.entry + 1));
        EXPECT_EQ(Gui().preLevelInfo->text(), Localization::Get("Level-Name-" + std::to_string(c.entry)));
    }
}

// With levels up to 2 unlocked, entry 2 is the last that can open and entry 3 the first that
// cannot. The gate is tried on both sides, at 11 and 12 stars. The last case has stars to spare
// but a locked level, and then neither opens nor logs.
INSTANTIATE_TEST_SUITE_P(
    Table, MapTable,
    testing::Values(MapCase{"HighestUnlockedOpens", 2, false, 0, true, false, true, {}},
                    MapCase{"OneAboveIsLockedAndSilent", 3, false, 0, false, true, false, {}},
                    MapCase{"SantaOneStarShort", 2, true, 11, true, true, false, {"Not enoguh stars!"}},
                    MapCase{"SantaAtTheGate", 2, true, 12, true, false, true, {}},
                    MapCase{"LockedSantaStaysLocked", 3, true, 30, false, true, false, {}}),
    test_support::CaseName());

TEST_F(LevelScreensTest, PopulateNumbersTheEntriesAndABadIndexSelectsNothing) {
    LoadTown();
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Entry(i).levelNumberIndex, i);
        EXPECT_EQ(Entry(i).levelNumberText->text(), std::to_string(i + 1));
    }
    game->Data.levelIndex = 5;
    game->DynamicData.levelIndex = 1;
    // One below the range, one just past the six entries and one far past. Each must leave the
    // selection at 1.
    for (int bad : {-1, 6, 40}) Gui().UpdateLevelMap(bad);
    EXPECT_EQ(game->DynamicData.levelIndex, 1);
    game->Data.waveData.clear();
    Gui().UpdateLevelMap(4);
    EXPECT_EQ(game->DynamicData.levelIndex, 4) << "a record without entries still selects";
}

TEST_F(LevelScreensTest, MapEntriesBeyondTheRecordKeepTheirStars) {
    LoadTown();
    game->Data.levelIndex = 5;
    // The record now covers levels 0 and 1 only, while entry 4 is unlocked. The update has no
    // stars to copy for it and must not read past the record's end.
    game->Data.waveData.resize(2);
    Entry(4).numberOfStars = 1;
    Gui().UpdateLevelMap(0);
    EXPECT_EQ(ShownStars(Entry(4)), std::vector<int>{1});
}

TEST_F(LevelScreensTest, StarVisualsAreWholeRatings) {
    LoadTown();
    // Only 1 to 3 have a star object; a rating below or above that shows none.
    for (int stars : {-1, 0, 1, 2, 3, 4}) {
        Entry(0).numberOfStars = stars;
        Entry(0).UpdateStarsVisuals();
        EXPECT_EQ(ShownStars(Entry(0)), stars >= 1 && stars <= 3 ? std::vector<int>{stars} : std::vector<int>{})
            << stars;
    }
}

// --- pre-level and the ad button ------------------------------------------------------------------

TEST_F(LevelScreensTest, TheAdButtonsFourPartsFollowItsState) {
    LoadTown();
    AdButton& button = *Gui().bigAdButton;
    for (bool enabled : {false, true}) {
        // One call must keep all four parts in step: the button's interaction, the image's raycast
        // target, and the two visuals, of which one is shown at a time.
        button.SetEnabled(enabled);
        EXPECT_EQ(button._button->interactable(), enabled);
        EXPECT_EQ(button._image->raycastTarget(), enabled);
        EXPECT_EQ(Active(button._notAvailableText), !enabled);
        EXPECT_EQ(Active(button._defaultState), enabled);
    }
}

TEST_F(LevelScreensTest, WithSpinsThePreLevelShowsTheSpinsVariantEvenWithoutAnAd) {
    LoadTown();
    // Spins come before ads: with two left the button works whatever the ad service says, and the
    // count is shown.
    game->Data.spins = 2;
    game->Data.waveData[1].stars = 3;
    game->DynamicData.levelIndex = 1;
    Gui().UpdatePreLevelScreen(1);
    EXPECT_TRUE(Gui().bigAdButton->_button->interactable());
    EXPECT_TRUE(Active(Gui().wheelButtonWithSpins));
    EXPECT_FALSE(Active(Gui().wheelButtonAds));
    EXPECT_FALSE(Active(Gui().wheelButtonNotAvailable));
    EXPECT_EQ(Gui().wheelButtonSpinsLeft->text(), "2");
    EXPECT_EQ(ShownStars(*Gui().preLevelMapItem), std::vector<int>{3});
    EXPECT_EQ(Gui().leaderboardLevelNumber->text(), "2");

    game->Data.spins = 0;
    Gui().UpdatePreLevelScreen(1);
    // Without spins the result depends on the ad service, so the test asks it and expects the
    // matching variant. Exactly one of the three wheel variants is active in either half.
    const bool ready = game->adsService->IsReady();
    EXPECT_EQ(Gui().bigAdButton->_button->interactable(), ready);
    EXPECT_EQ(Active(Gui().wheelButtonAds), ready);
    EXPECT_EQ(Active(Gui().wheelButtonNotAvailable), !ready);
    EXPECT_FALSE(Active(Gui().wheelButtonWithSpins));
}

TEST_F(LevelScreensTest, ALevelNeverScoredPutsZeroOnItsBoardEachTime) {
    LoadTown();
    game->DynamicData.levelIndex = 3;
    // Drops whatever was submitted earlier, so the counts below belong to the two calls.
    game->leaderboards->submissions.clear();
    Gui().UpdatePreLevelScreen(3);
    Gui().UpdatePreLevelScreen(3);
    ASSERT_EQ(game->leaderboards->submissions.size(), 2u);
    EXPECT_EQ(game->leaderboards->submissions[1].leaderboardId, "level_3");
    EXPECT_EQ(game->leaderboards->submissions[1].score, 0);
    // Once the saved score is no longer zero, the same call submits nothing and the count stays at
    // 2.
    game->Data.waveData[3].score = 100;
    Gui().UpdatePreLevelScreen(3);
    EXPECT_EQ(game->leaderboards->submissions.size(), 2u);
}

// --- post-level count-up, stars and next level ----------------------------------------------------

class CountUpTest : public LevelScreensTest {
protected:
    // A finished run of level 1 with `stars`, its score `score` against a saved best `best`.
    void FinishedRun(int stars, int score, int best) {
        LoadTown();
        game->DynamicData.levelIndex = 1;
        WaveData& run = game->DynamicData.waveData[1];
        run.stars = stars;
        run.score = score;
        run.timer = 65.4f;
        run.accuracy = 0.625f;
        run.parcelsClaimed = 1;
        // The best goes into the saved record and the score into the run's. The screen compares
        // the two for the high score marker, so equal values are a case of their own.
        game->Data.waveData[1].score = best;
        game->timeScoreRatio = 0.25f;
    }
    // Hidden texts are replaced by a placeholder, so that one comparison covers both which texts
    // are shown and what they say.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const auto& text : Gui().postTextList) texts.push_back(Active(text) ? text->text() : "(hidden)");
        return texts;
    }
};

TEST_F(CountUpTest, TextsBlankThenRollIntoTheirValuesAndTheStarsSlideIn) {
    FinishedRun(2, 9000, 9000);
    Gui().UpdatePostLevelScreen(1);
    const std::vector<std::string> hidden(Gui().postTextList.size(), "(hidden)");
    EXPECT_EQ(Texts(), hidden);
    EXPECT_FALSE(Active(Gui().postStarsRoot));
    EXPECT_TRUE(Gui().IsCountingUp());
    Seconds(1.9f);
    EXPECT_EQ(Texts(), hidden) << "the pause before the rolls";
    Seconds(0.2f);
    EXPECT_TRUE(Active(Gui().postTextList[0])) << "the first text rolls";
    // The rolls take about 0.3 s for each text after a pause of two seconds. With nine texts this
    // step is 2.9 s and brings the total to 5.0 s, when every text has its value and the stars are
    // still sliding.
    Seconds(0.3f * Gui().postTextList.size() + 0.2f);
    // The values come in pairs of amount and score, then the total. The four scores 2500, 6250,
    // 1000 and -750 add up to 9000: the kids' line is a remainder and goes negative when the
    // others exceed the score.
    EXPECT_EQ(Texts(), (std::vector<std::string>{"1m 5s ", "2500", "62.5%", "6250", "1/5", "1000", "0", "-750", "9000"}));
    EXPECT_TRUE(Active(Gui().postLevelNewHighScore)) << "a score equal to the best shows the marker";
    EXPECT_TRUE(Active(Gui().postStarsRoot));
    Seconds(1.0f);
    EXPECT_FALSE(Gui().IsCountingUp());
    EXPECT_EQ(Gui().postStarsRoot->transform().localPosition(), Gui().postStarsRootPos);
    EXPECT_TRUE(Gui().postStarsFX->isPlaying()) << "the stars land with their effect";
}

TEST_F(CountUpTest, NoStarsNoSlideAndALowerScoreNoMarker) {
    FinishedRun(0, 500, 9000);
    Gui().UpdatePostLevelScreen(1);
    // Longer than the pause, the nine rolls and a slide together, so a slide or an effect would
    // have started by now.
    Seconds(6.0f);
    EXPECT_FALSE(Gui().IsCountingUp());
    EXPECT_FALSE(Active(Gui().postStarsRoot));
    EXPECT_FALSE(Active(Gui().postLevelNewHighScore));
    EXPECT_FALSE(Gui().postStarsFX->isPlaying());
}

TEST_F(CountUpTest, TheFailScreenCountsTheSameTexts) {
    FinishedRun(1, 300, 9000);
    // The text already holds its final value, yet the screen must hide it first and bring it back
    // through the count.
    Gui().postLevelScore->SetText("300");
    Gui().UpdateFailLevelScreen(1);
    EXPECT_FALSE(Active(Gui().postLevelScore));
    Seconds(6.0f);
    EXPECT_EQ(Gui().postLevelScore->text(), "300");
    EXPECT_EQ(ShownStars(*Gui().postLevelMapItem), std::vector<int>{1});
}

TEST_F(CountUpTest, TheSantaNoteAndTheNextLevelButton) {
    FinishedRun(3, 9000, 0);
    // Entry 2 is the level after the finished one, so its Santa flag governs both the note and the
    // next level button.
    Entry(2).isSantaLevel = true;
    Gui().santaUnlockAmount = 12;
    game->Data.totalStars = 12;
    // Unlocks every level, so only the Santa flag can hold the button back.
    game->Data.levelIndex = 5;
    Gui().UpdatePostLevelScreen(1);
    EXPECT_FALSE(Active(Gui().postSantaLock)) << "the gate is passed";
    EXPECT_EQ(Gui().postSantaStarAmount->text(), "12");
    game->Data.totalStars = 5;
    Gui().UpdatePostLevelScreen(1);
    EXPECT_TRUE(Active(Gui().postSantaLock));

    Gui().NextLevelButton();
    Seconds(0.4f);
    EXPECT_EQ(game->DynamicData.levelIndex, 1) << "before a Santa level, open or not, nothing";
    EXPECT_EQ(Gui().currentIndex(), 0);

    // With the flag gone, the same press selects level 2, opens the pre-level screen and clears
    // the note.
    Entry(2).isSantaLevel = false;
    Gui().NextLevelButton();
    Seconds(0.4f);
    EXPECT_EQ(game->DynamicData.levelIndex, 2);
    EXPECT_EQ(Gui().currentIndex(), 2);
    EXPECT_FALSE(Active(Gui().postSantaLock));
    EXPECT_EQ(Gui().preSelectedLevel->text(), "3") << "the map selects the new level at the scroll's end";

    // Index 5 is the last of the six entries.
    game->DynamicData.levelIndex = 5;
    Gui().NextLevelButton();
    EXPECT_EQ(game->DynamicData.levelIndex, 5) << "nothing after the last entry";
}

TEST_F(CountUpTest, AnEntryShowingPresentsOutOfOne) {
    FinishedRun(1, 100, 0);
    // The flag changes only the number after the slash: three parcels claimed read "3/1", not
    // "3/5".
    Entry(1).setParcelScoreTo1 = true;
    game->DynamicData.waveData[1].parcelsClaimed = 3;
    Gui().UpdatePostLevelScreen(1);
    Seconds(6.0f);
    EXPECT_EQ(Gui().postLevelParcels->text(), "3/1");
}

}  // namespace
}  // namespace uitest
