/*
 * Drives a level scene's menu screens by number and prepares its pooled floating messages. A
 * switch first checks its number, then starts a routine that does the visible work over several
 * frames: town screens scroll their shared parent, while survival screens fade out, change and
 * fade in. Both kinds keep a current and a previous number, with -1 meaning there is nothing to go
 * back to. Leaderboard refreshes run as routines of their own beside the switch. The survival end
 * screens also submit the best score and refresh the board again once that succeeds.
 */
#include "ui/GUIManager.h"

#include <cstddef>
#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "game/Game.h"
#include "services/ILeaderboardService.h"
#include "ui/Leaderboard.h"
#include "ui/SuperMessage.h"

namespace {

constexpr int kPreallocatedMessages = 6;
// Room for the longest floating message of every language, so that none grows a buffer in play.
constexpr std::size_t kMessageLength = 64;
constexpr int kMessagesMadePerFrame = 1;
constexpr float kSurvivalFadeOut = 0.2f;
constexpr float kSurvivalFadeIn = 0.1f;
constexpr const char* kSurvivalBoard = "dlc_0";

void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetObjectActive(const engine::Ref<T>& component, bool active) {
    if (component) component->gameObject().SetActive(active);
}

// The index is not checked here, so callers pass only numbers that NamesScreen has accepted.
// Hiding all first leaves exactly one screen active, even if several were showing during a scroll.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& screens, int index) {
    for (const auto& screen : screens) SetObjectActive(screen, false);
    SetObjectActive(screens[static_cast<std::size_t>(index)], true);
}

int CurrentLevelIndex() {
    const Game* game = Game::instance.get();
    return game ? game->DynamicData.levelIndex : 0;
}

}  // namespace

// Defined here, where SuperMessage is a complete type, because the pool that owns such messages is
// a member.
GUIManager::GUIManager() = default;
GUIManager::~GUIManager() = default;

void GUIManager::Start() {
    SetObjectActive(settingsButton, false);
    SetObjectActive(friendsButton, false);
    SetObjectActive(globalButton, false);
    StartCoroutine(DummyCreateTextMeshPro());
    // The maker captures this, which holds because the pool is a member and goes when the manager
    // goes.
    _superMessagePool = std::make_unique<Tolvane::Ostrum::ObjectPool<SuperMessage>>(
        [this] { return CreatePooledMessage(); }, [](SuperMessage& message) { message.Reset(); });
    if (superMessage) {
        // One copy a frame spreads the cost of the six over several frames instead of one long
        // one.
        StartCoroutine(_superMessagePool->PreallocateInstancesCoroutine(kPreallocatedMessages, kMessagesMadePerFrame));
    }
    m_messageText.reserve(kMessageLength);
    m_showing.reserve(kPreallocatedMessages);
    PopulateLevelMap();
    if (canvas) {
        canvas->SetAlpha(0.0f);
        canvas->gameObject().SetActive(false);
    }
    if (postStarsRoot) postStarsRootPos = postStarsRoot->transform().localPosition();
    SetObjectActive(wheelHighlight, false);
}

// One copy made and dropped at start-up warms the text layout before the first real message.
engine::Routine GUIManager::DummyCreateTextMeshPro() {
    if (!superMessage) co_return;
    const engine::Ref<engine::GameObject> copy = engine::Instantiate(*superMessage);
    co_await engine::Seconds(0.5f);
    engine::Destroy(copy);
}

SuperMessage* GUIManager::CreatePooledMessage() const {
    if (!superMessage) return nullptr;
    auto* message = engine::Instantiate<SuperMessage>(*superMessage);
    // Reserved as the copy is made, so the cost falls here and not when the message is shown.
    if (message) message->ReserveText(kMessageLength);
    return message;
}

bool GUIManager::NamesScreen(const std::vector<engine::Ref<engine::GameObject>>& screens, int index,
                             const char* kind) const {
    if (index >= 0 && index < static_cast<int>(screens.size())) return true;
    engine::Log::Warning(std::string("No ") + kind + " screen " + std::to_string(index) + ": the switch is refused");
    return false;
}

// --- town screens ---------------------------------------------------------------------------------

void GUIManager::SwitchState(int index) {
    if (!NamesScreen(uiStates, index, "town")) return;
    const Game* game = Game::instance.get();
    const bool survival = game && game->survivalMode;
    // Screens 0 and 1 go with the overall board, the others with the board of the level being
    // played: screen 2 at level index 3 asks for "level_3". Screen 4 starts no refresh here.
    const bool mapScreen = index == 0 || index == 1;
    if (survival && mapScreen) {
        SetObjectActive(leaderboard, true);
        StartCoroutine(UpdateLeaderboardScoresRoutine(kSurvivalBoard, false));
    } else if (!survival) {
        SetObjectActive(levelScoreText, true);
        SetObjectActive(totalScoreText, false);
        if (mapScreen) {
            StartCoroutine(UpdateLeaderboardScoresRoutine("global", false));
            SetObjectActive(levelScoreText, false);
            SetObjectActive(totalScoreText, true);
        } else if (index != 4) {
            StartCoroutine(UpdateLeaderboardScoresRoutine("level_" + std::to_string(CurrentLevelIndex()), false));
        }
    }
    // Recorded at once, not when the scroll ends. Going from 0 to 2 leaves previous 0; going back
    // then leaves current 0 and previous 2, so a second press returns to 2.
    _previousIndex = _currentIndex;
    _currentIndex = index;
    StartCoroutine(UINavigate(index));
}

void GUIManager::SwitchToPreviousState() {
    if (_previousIndex != -1) SwitchState(_previousIndex);
}

engine::Routine GUIManager::UINavigate(int index) {
    const engine::Ref<engine::GameObject> panel = uiStates[static_cast<std::size_t>(index)];
    // Shown before the scroll so that it is seen sliding in; the screen being left stays active
    // until ShowOnly runs at the end.
    SetObjectActive(panel, true);
    const engine::Vector3 origin = scrollRoot ? scrollRoot->transform().localPosition() : engine::Vector3(0.0f);
    const engine::Vector3 destination = panel ? panel->transform().localPosition() : engine::Vector3(0.0f);
    float timer = 0.0f;
    while (timer < scrollTime) {
        timer += engine::Time::deltaTime();
        if (scrollRoot) {
            // The parent moves opposite to the panel's own offset: a panel at x = 800 comes into
            // view with the parent at x = -800.
            scrollRoot->transform().SetLocalPosition(engine::Vec3::Slerp(origin, -destination, timer / scrollTime));
        }
        co_await engine::NextFrame();
    }
    ShowOnly(uiStates, index);
    UpdateLevelMap(CurrentLevelIndex());
    co_await engine::NextFrame();
}

// --- survival screens -----------------------------------------------------------------------------

void GUIManager::SwitchSurvivalState(int index) {
    if (!NamesScreen(survivalStates, index, "survival")) return;
    StartCoroutine(SurvivalUINavigate(index));
}

void GUIManager::SwitchToPreviousSurvivalState() {
    if (_previousSurvivalIndex != -1) SwitchSurvivalState(_previousSurvivalIndex);
}

engine::Routine GUIManager::SurvivalUINavigate(int index) {
    float timer = 0.0f;
    while (timer < kSurvivalFadeOut) {
        if (survivalCanvasGroup) {
            // Each step starts from the present alpha, not from the one at the start, so the fade
            // is faster than linear: at 0.1 s the fraction is 0.5 and halves what is left.
            survivalCanvasGroup->SetAlpha(engine::Mathf::Lerp(survivalCanvasGroup->alpha(), 0.0f, timer / kSurvivalFadeOut));
        }
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    // The loop can end before its fraction reaches 1, so the end value is set outright.
    if (survivalCanvasGroup) survivalCanvasGroup->SetAlpha(0.0f);
    // Scores, labels and the screen itself change here, while the group's alpha is 0, so the
    // player does not see the swap.
    UpdateSurvivalScore();
    if (index == 4) {
        SubmitSurvivalBest();
    } else if (index == 3) {
        SubmitSurvivalBest();
        SetObjectActive(survivalScore, true);
    } else if (index == 2) {
        UpdateSettingsMenu();
    } else {
        SetObjectActive(survivalScore, false);
    }
    ShowOnly(survivalStates, index);
    timer = 0.0f;
    while (timer < kSurvivalFadeIn) {
        if (survivalCanvasGroup) {
            // The fraction is the largest step allowed, not a position: it is 0 on the first pass
            // and grows with the timer, so the fade-in speeds up.
            survivalCanvasGroup->SetAlpha(
                engine::Mathf::MoveTowards(survivalCanvasGroup->alpha(), 1.0f, timer / kSurvivalFadeIn));
        }
        timer += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    if (survivalCanvasGroup) survivalCanvasGroup->SetAlpha(1.0f);
    co_await engine::NextFrame();
    // Recorded only after the fade, unlike the town screens, so until then the way back still
    // leads to the earlier screen.
    _previousSurvivalIndex = _currentSurvivalIndex;
    _currentSurvivalIndex = index;
}

// A rejected submission changes nothing on the board, so only a success refreshes it.
void GUIManager::SubmitSurvivalBest() {
    Game* game = Game::instance.get();
    if (!game) return;
    const engine::Ref<GUIManager> self = this;
    game->Leaderboards().SubmitScore(
        kSurvivalBoard, game->Data.survivalScore,
        [self] {
            // The answer may come after this interface is gone or its object inactive, so both are
            // tested before a routine is started on it.
            if (GUIManager* gui = self.get(); gui && gui->gameObject().activeInHierarchy()) {
                gui->StartCoroutine(gui->UpdateLeaderboardScoresRoutine(kSurvivalBoard, false));
            }
        },
        [](const std::string&) {});
}

// --- player id --------------------------------------------------------------------

void GUIManager::SetPlayerId(const std::string& id) {
    if (!playerId) return;
    playerId->gameObject().SetActive(true);
    playerId->SetText(id);
}

