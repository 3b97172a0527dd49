#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

// The survival panel's checkpoint chooser: one button per checkpoint of the scene (child i of
// Game::checkpoints gives button i under checkpointsPanel), pressable for the unlocked ones and
// locked for the rest, with a marker under the button of the checkpoint where the player is.
// The buttons are made once, the first time the panel is shown (so after the hub has read the
// saved record); UpdatePositions refreshes them. Main thread only.
class PopulateCheckpoints : public engine::Component {
public:
    const engine::Template* checkPointButton = nullptr;
    // Holds the buttons and nothing else.
    engine::Ref<engine::GameObject> checkpointsPanel;
    engine::Ref<engine::GameObject> checkpointMarker;
    int numberOfCheckPoints = 0;
    int numberOfUnlockedCheckPoints = 0;

    void OnEnable() override;
    void Populate();
    // Opens and locks the existing buttons by the saved unlocked count and moves the marker;
    // makes nothing.
    void UpdatePositions();

private:
    void ReadCounts();
    void ShowButtonStates() const;
    void PlaceMarker() const;

    bool m_populated = false;
};
