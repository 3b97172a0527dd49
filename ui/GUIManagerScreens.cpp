// The town's level screens: the level map, the pre-level, post-level and fail screens, and the
// post-level count-up.
#include <string>
#include <vector>

#include "actors/AudioManager.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "game/SpawnManager.h"
#include "services/AdsService.h"
#include "services/ILeaderboardService.h"
#include "ui/AdButton.h"
#include "ui/GUIManager.h"
#include "ui/LevelMapItem.h"
#include "ui/Localization.h"
#include "ui/PostLevelBreakdown.h"

namespace {

constexpr float kCountUpPause = 2.0f;
constexpr float kRollSeconds = 0.3f;
constexpr int kRollBound = 10000;  // rolls show 0 to 9999
constexpr float kStarsSlide = 0.75f;
// Where the stars begin their slide, relative to their resting place in the local space of their
// parent.
constexpr engine::Vector3 kStarsStartOffset(0.0f, 0.0f, -50.0f);
const engine::Color kLockedFrame(0.0f, 0.0f, 0.0f, 0.5f);

// Write and SetShown ignore a part that is not set, so the screens below can list their fields
// without testing each one.
void Write(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

template <class T>
void SetShown(const engine::Ref<T>& part, bool shown) {
    if (part) part->gameObject().SetActive(shown);
}
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Entry `index` of a list taken from the scene or the record, or null (with a warning naming
// `what`) when there is none.
template <class T>
const T* At(const std::vector<T>& list, int index, const char* what) {
    if (index >= 0 && index < static_cast<int>(list.size())) return &list[static_cast<std::size_t>(index)];
    engine::Log::Warning(std::string("GUIManager: no ") + what + " " + std::to_string(index));
    return nullptr;
}

void ShowStars(const engine::Ref<LevelMapItem>& item, int stars) {
    if (!item) return;
    item->numberOfStars = stars;
    item->UpdateStarsVisuals();
}

// False both when there is no ads service and when it has nothing ready to play.
bool AdReady(Game& game) { return game.adsService && game.adsService->IsReady(); }

void PlaySound(const engine::Template* AudioManager::*sound) { AudioManager::Played(sound); }

}  // namespace

// --- level map ------------------------------------------------------------------------------------

void GUIManager::PopulateLevelMap() {
    for (std::size_t i = 0; i < levelMapList.size(); ++i) {
        LevelMapItem* item = levelMapList[i].get();
        // An empty slot is skipped but still uses up its number, so the later items keep the index
        // that matches their saved entry.
        if (!item) continue;
        item->levelNumberIndex = static_cast<int>(i);
        Write(item->levelNumberText, std::to_string(i + 1));
    }
    if (const Game* game = Game::instance.get()) UpdateLevelMap(game->DynamicData.levelIndex);
}

void GUIManager::UpdateLevelMap(int index) {
    Game* game = Game::instance.get();
    if (!game) return;
    const PlayerData& saved = game->Data;
    Write(mapTotalScore, std::to_string(saved.totalScore));
    Write(totalStarsAmount, std::to_string(saved.totalStars));
    for (int i = 0; i < static_cast<int>(levelMapList.size()); ++i) {
        LevelMapItem* item = levelMapList[static_cast<std::size_t>(i)].get();
        if (!item) continue;
        // The saved index is the furthest level reached and counts as open: with a value of 3,
        // entries 0 to 3 are open and entry 4 onwards is dimmed and locked.
        const bool reached = i <= saved.levelIndex;
        SetShown(item->levelNumberText, reached);
        if (item->frame) item->frame->SetColor(reached ? engine::Color::white : kLockedFrame);
        if (!reached) {
            SetShown(item->locked, true);
            continue;
        }
        // A Santa level needs enough stars as well as being reached, so its lock can stay on
        // although its number and frame look open.
        SetShown(item->locked, item->isSantaLevel && saved.totalStars < santaUnlockAmount);
        // A save without any level entries is passed over here, since At would otherwise log a
        // warning for every reached item.
        if (!saved.waveData.empty()) {
            if (const WaveData* best = At(saved.waveData, i, "saved level entry")) item->numberOfStars = best->stars;
        }
        item->UpdateStarsVisuals();
        // Only a reached item gets this far, so asking for a locked level refreshes the map but
        // leaves the selected level and its texts unchanged.
        if (i != index) continue;
        const std::string number = std::to_string(index + 1);
        Write(preSelectedLevel, number);
        Write(postSelectedLevel, number);
        Write(failSelectedLevel, number);
        game->DynamicData.levelIndex = index;
        Write(preLevelInfo, Localization::Get("Level-Name-" + std::to_string(index)));
    }
}

// --- pre-level ------------------------------------------------------------------------------------

void GUIManager::UpdatePreLevelScreen(int index) {
    Game* game = Game::instance.get();
    if (!game) return;
    const PlayerData& saved = game->Data;
    const bool holdsSpins = saved.spins > 0;
    if (bigAdButton) bigAdButton->SetEnabled(holdsSpins || AdReady(*game));
    const WaveData* best = At(saved.waveData, index, "saved level entry");
    if (best && best->score == 0) {
        // Puts the player on a level's board before the first score, so the board lists them.
        game->Leaderboards().SubmitScore("level_" + std::to_string(game->DynamicData.levelIndex), 0, [] {},
                                         [](const std::string&) {});
    }
    // Without a saved entry the stars are set to 0, which clears those of the level shown before.
    ShowStars(preLevelMapItem, best ? best->stars : 0);
    Write(leaderboardLevelNumber, std::to_string(game->DynamicData.levelIndex + 1));
    // Exactly one of the three wheel buttons is on: spins in hand win, then a ready ad, and
    // otherwise the unavailable one.
    if (!holdsSpins) {
        const bool ready = AdReady(*game);
        if (bigAdButton) bigAdButton->SetEnabled(ready);
        SetShown(wheelButtonAds, ready);
        SetShown(wheelButtonWithSpins, false);
        SetShown(wheelButtonNotAvailable, !ready);
    } else {
        SetShown(wheelButtonAds, false);
        SetShown(wheelButtonWithSpins, true);
        SetShown(wheelButtonNotAvailable, false);
        Write(wheelButtonSpinsLeft, std::to_string(saved.spins));
    }
}

// --- post-level and fail --------------------------------------------------------------------------

void GUIManager::UpdatePostLevelScreen(int index) {
    Game* game = Game::instance.get();
    if (!game) return;
    const int playing = game->DynamicData.levelIndex;
    const auto* next = At(levelMapList, playing + 1, "map entry");
    // The lock and star total concern the level after this one, and matter only if that is a Santa
    // level the player may lack stars for.
    if (next && *next && (*next)->isSantaLevel) {
        Write(postSantaStarAmount, std::to_string(game->Data.totalStars));
        SetShown(postSantaLock, game->Data.totalStars < santaUnlockAmount);
    } else {
        SetShown(postSantaLock, false);
    }
    const WaveData* run = At(game->DynamicData.waveData, index, "run entry");
    if (!run) return;
    PostLevelBreakdown::Run figures{run->timer, run->accuracy, run->parcelsClaimed, run->score, game->timeScoreRatio};
    SpawnManager* spawner = game->spawnManager.get();
    if (const SpawnManager::Wave* wave = spawner ? spawner->currentWave() : nullptr) {
        figures.goal3Stars = wave->goal3Stars;
        for (const auto& point : wave->spawnPoints) figures.kids += point.IsEnemy() ? 1 : 0;
    }
    const auto* playingEntry = At(levelMapList, playing, "map entry");
    // A level flagged this way counts its parcels out of 1; otherwise the total comes from the
    // schedule at index.
    if (playingEntry && *playingEntry && (*playingEntry)->setParcelScoreTo1) {
        figures.parcelsOutOf = 1;
    } else if (const SpawnManager::Wave* schedule = spawner ? At(spawner->waves, index, "schedule") : nullptr) {
        figures.parcelsOutOf = schedule->numParcels;
    }
    const PostLevelBreakdown breakdown = PostLevelBreakdown::Of(figures);
    Write(postLevelTime, breakdown.time);
    Write(postLevelTimeScore, breakdown.timeScore);
    Write(postLevelReachScore, breakdown.reachScore);
    Write(postLevelAccuracy, breakdown.accuracy);
    Write(postLevelAccuracyScore, breakdown.accuracyScore);
    Write(postLevelParcels, breakdown.parcels);
    Write(postLevelParcelsScore, breakdown.parcelsScore);
    Write(postLevelKidsAmount, breakdown.kidsAmount);
    Write(postLevelKidsScore, breakdown.kidsScore);
    Write(postLevelScore, breakdown.score);
    // Hidden for now; CountUpScoresRoutine decides whether to show it after the last figure has
    // rolled.
    SetShown(postLevelNewHighScore, false);
    ShowStars(postLevelMapItem, run->stars);
    StartCoroutine(CountUpScoresRoutine());
}

// Reuses the star item and count-up of the post-level screen but writes no figures, so the
// count-up reveals whatever the listed texts already hold.
void GUIManager::UpdateFailLevelScreen(int index) {
    const Game* game = Game::instance.get();
    if (!game) return;
    const WaveData* run = At(game->DynamicData.waveData, index, "run entry");
    ShowStars(postLevelMapItem, run ? run->stars : 0);
    StartCoroutine(CountUpScoresRoutine());
}

void GUIManager::NextLevelButton() {
    Game* game = Game::instance.get();
    if (!game) return;
    const auto* next = At(levelMapList, game->DynamicData.levelIndex + 1, "map entry");
    // Stops at the last level and before a Santa level, leaving the current index untouched.
    if (!next || !*next || (*next)->isSantaLevel) return;
    SetShown(postSantaLock, false);
    // Advanced before the pre-level screen is refreshed, because that screen reads this field for
    // the board and its number: going from index 4 to 5 shows "6".
    ++game->DynamicData.levelIndex;
    UpdatePreLevelScreen(game->DynamicData.levelIndex);
    // StarsRoutine moves this root, so it is put back at rest before the screen changes.
    if (postStarsRoot) postStarsRoot->transform().SetLocalPosition(postStarsRootPos);
    SwitchState(2);
}

// --- count-up -------------------------------------------------------------------------------------

engine::Routine GUIManager::CountUpScoresRoutine() {
    ++m_countUps;
    std::vector<std::string> kept;
    for (const auto& text : postTextList) {
        // An empty text still adds an entry, which keeps kept[i] in step with postTextList[i]. The
        // list must not grow while the routine runs.
        kept.push_back(text ? text->text() : std::string());
        Write(text, "");
        SetShown(text, false);
    }
    SetShown(postStarsRoot, false);
    co_await engine::Seconds(kCountUpPause);
    for (std::size_t i = 0; i < postTextList.size(); ++i) {
        const engine::Ref<engine::Text> text = postTextList[i];
        float timer = 0.0f;
        while (timer < kRollSeconds) {
            SetShown(text, true);
            Write(text, std::to_string(engine::Random::Range(0, kRollBound)));
            timer += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
        PlaySound(&AudioManager::pickupShield);
        // Replaces the last random number with the real figure saved at the start.
        Write(text, kept[i]);
    }
    StartCoroutine(StarsRoutine());
    if (const Game* game = Game::instance.get()) {
        const int playing = game->DynamicData.levelIndex;
        const WaveData* run = At(game->DynamicData.waveData, playing, "run entry");
        const WaveData* best = At(game->Data.waveData, playing, "saved level entry");
        // Needs both the run and the saved entry. A tie counts too: 1200 against a saved 1200
        // shows the mark, against 1300 it does not.
        SetShown(postLevelNewHighScore, run && best && run->score >= best->score);
    }
    co_await engine::NextFrame();
    --m_countUps;
}

engine::Routine GUIManager::StarsRoutine() {
    ++m_countUps;
    // With no stars there is nothing to slide, but the routine still waits a frame and lowers the
    // count it raised.
    if (!postLevelMapItem || postLevelMapItem->numberOfStars <= 0) {
        co_await engine::NextFrame();
        --m_countUps;
        co_return;
    }
    const engine::Vector3 end = postStarsRootPos;
    const engine::Vector3 start = postStarsRootPos + kStarsStartOffset;
    SetShown(postStarsRoot, true);
    float timer = 0.0f;
    while (timer < kStarsSlide) {
        // Clamped so that a curve which overshoots cannot carry the stars past either end of the
        // slide; at c = 0.5 they are 25 units short of rest.
        const float c = engine::Mathf::Clamp01(postStarsCurve.Evaluate(timer / kStarsSlide));
        if (postStarsRoot) postStarsRoot->transform().SetLocalPosition(engine::Vec3::Lerp(start, end, c));
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop ends without evaluating the curve at its end, so the resting place is set outright
    // before the effect and sounds play.
    if (postStarsRoot) postStarsRoot->transform().SetLocalPosition(end);
    if (postStarsFX) postStarsFX->Play();
    PlaySound(&AudioManager::applause);
    PlaySound(&AudioManager::hitShield);
    co_await engine::NextFrame();
    --m_countUps;
}
