#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/time/Routine.h"
#include "engine/ui/Text.h"

// The level scene's interface, reached as Game::guiManager. The screens, counters, level map,
// truck and messages come with the interface; for now it keeps which screen was asked for, the
// player id, the quit board's visibility, the floating messages asked for and the leaderboards
// asked to refresh, and its routines end at once.
class GUIManager : public engine::Component {
public:
    // One floating message as asked for: a world position, a delay in game seconds and a font
    // size change in points.
    struct SuperMessageRequest {
        engine::Vector3 pos;
        std::string text;
        float delay = 0.0f;
        int relFontSize = 0;
    };

    // The quit board; the hub shows and hides it.
    engine::Ref<engine::GameObject> quitToMenu;
    // The pre-level screen's level name; the hub writes the closing text into it after the last level.
    engine::Ref<engine::Text> preLevelInfo;

    // Town screens: 0 level map, 2 pre-level, 3 all levels done, 4 post-level, 5 reward wheel,
    // 6 fail, 7 settings.
    void SwitchState(int index);
    // Survival screens: 0 start, 2 settings, 3 failed, 4 finished.
    void SwitchSurvivalState(int index) { _currentSurvivalIndex = index; }
    void SetPlayerId(const std::string& id) { m_playerId = id; }
    void UpdateTexts() {}
    void ShowBoard() { m_boardShown = true; }
    void HideBoard() { m_boardShown = false; }
    void UpdateLevelMap(int) {}
    void UpdateSurvivalUIPosition(int) {}
    void UpdateSurvivalScore() {}
    void HUDMessage(const std::string&) {}
    // The tutorial pop-up of a localisation key, with a picture by name (empty: none), `delay`
    // seconds of game time later. The pop-up comes with the interface; for now the key is kept.
    void HUDPopupMessage(const std::string& key, const std::string&, float) { m_lastPopupKey = key; }
    void CreateSuperMessage(engine::Vector3 pos, const std::string& text, float delay, int relFontSize) {
        m_superMessages.push_back({pos, text, delay, relFontSize});
    }
    // Fill the pre-level, post-level and fail screens for the level at `index`.
    void UpdatePreLevelScreen(int) {}
    void UpdatePostLevelScreen(int) {}
    void UpdateFailLevelScreen(int) {}
    // Refreshes the leaderboard panel from board `id`; the caller starts the routine on this component.
    engine::Routine UpdateLeaderboardScoresRoutine(std::string id, bool delay);
    // The truck brings the board in, or takes it away; the caller starts the routine.
    engine::Routine TruckAnimEnter();
    engine::Routine TruckAnimAway();

    int currentIndex() const { return _currentIndex; }
    int previousIndex() const { return _previousIndex; }
    int currentSurvivalIndex() const { return _currentSurvivalIndex; }
    const std::string& playerId() const { return m_playerId; }
    bool boardShown() const { return m_boardShown; }
    const std::string& lastPopupKey() const { return m_lastPopupKey; }
    const std::vector<SuperMessageRequest>& superMessages() const { return m_superMessages; }
    // The refreshes started, as (leaderboard id, delay).
    const std::vector<std::pair<std::string, bool>>& leaderboardRefreshes() const { return m_leaderboardRefreshes; }

private:
    int _currentIndex = 0;
    int _previousIndex = -1;
    int _currentSurvivalIndex = 0;
    std::string m_playerId;
    bool m_boardShown = false;
    std::string m_lastPopupKey;
    std::vector<SuperMessageRequest> m_superMessages;
    std::vector<std::pair<std::string, bool>> m_leaderboardRefreshes;
};
