#include "ui/GUIManager.h"

void GUIManager::SwitchState(int index) {
    _previousIndex = _currentIndex;
    _currentIndex = index;
}

engine::Routine GUIManager::TruckAnimEnter() { co_return; }

engine::Routine GUIManager::TruckAnimAway() { co_return; }
