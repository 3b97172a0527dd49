#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// One entry of the level map, and the display-only level badge of the pre-level, post-level and
// fail screens: the level's number, lock, frame and star rating. Pressed on the map, it opens
// the pre-level screen of its level when the level is open. Main thread only.
class LevelMapItem : public engine::Component {
public:
    // The entry's level index, written by GUIManager::PopulateLevelMap.
    int levelNumberIndex = 0;
    engine::Ref<engine::Text> levelNumberText;
    engine::Ref<engine::GameObject> locked;
    engine::Ref<engine::Image> frame;
    // Written by GUIManager before it calls UpdateStarsVisuals.
    int numberOfStars = 0;
    // Entry k shows the rating k + 1.
    std::vector<engine::Ref<engine::GameObject>> stars;
    // Closed until the saved total of stars reaches GUIManager::santaUnlockAmount.
    bool isSantaLevel = false;
    // The post-level screen shows this level's presents out of 1.
    bool setParcelScoreTo1 = false;

    void Start() override;
    // Shows the one star visual of the rating: none for 0 or anything outside 1 to 3.
    void UpdateStarsVisuals();
    // The map entry's click: opens the pre-level screen of an unlocked level whose star gate is
    // passed; a locked one does nothing.
    void SetLevelNumber();
};
