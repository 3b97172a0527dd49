#include "ui/GUIManager.h"

void GUIManager::SwitchState(int index) {
    _previousIndex = _currentIndex;
    _currentIndex = index;
}

engine::Routine GUIManager::TruckAnimEnter() { co_return; }

engine::Routine GUIManager::TruckAnimAway() { co_return; }

engine::Routine GUIManager::UpdateLeaderboardScoresRoutine(std::string id, bool delay) {
    m_leaderboardRefreshes.emplace_back(std::move(id), delay);
    co_return;
}
