/*
 * Builds a row of checkpoint buttons on the first enable, then sets their state and places the
 * marker. Populate and UpdatePositions both read fresh counts from Game before touching the
 * buttons, because ShowButtonStates works from the stored counts. Button order carries the
 * meaning: a child's index under the panel is its checkpoint index.
 */
#include "ui/PopulateCheckpoints.h"

#include <string>

#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/platform/Log.h"
#include "game/Game.h"
#include "ui/CheckpointButton.h"

void PopulateCheckpoints::OnEnable() {
    if (!m_populated) Populate();
}

void PopulateCheckpoints::ReadCounts() {
    const Game* game = Game::instance.get();
    numberOfCheckPoints = game && game->checkpoints ? game->checkpoints->childCount() : 0;
    numberOfUnlockedCheckPoints = game ? game->Data.unlockedCheckPoints : 0;
}

void PopulateCheckpoints::Populate() {
    // Set before the early return below, so a missing panel or template is not tried again on
    // later enables.
    m_populated = true;
    ReadCounts();
    if (!checkpointsPanel || !checkPointButton) return;
    for (int i = 0; i < numberOfCheckPoints; ++i) {
        engine::GameObject* button = engine::Instantiate(*checkPointButton, &checkpointsPanel->transform());
        button->transform().SetLocalPosition(engine::Vector3(0.0f));
        button->transform().SetLocalRotation(engine::Quat::Identity);
    }
    ShowButtonStates();
    PlaceMarker();
}

void PopulateCheckpoints::UpdatePositions() {
    ReadCounts();
    ShowButtonStates();
    PlaceMarker();
}

void PopulateCheckpoints::ShowButtonStates() const {
    if (!checkpointsPanel) return;
    const engine::Transform& panel = checkpointsPanel->transform();
    // Bounded by the children as well, since UpdatePositions rereads the checkpoint count without
    // making buttons. With 5 checkpoints and 2 unlocked, buttons 0 and 1 can be pressed and 2 to 4
    // show their lock.
    for (int i = 0; i < numberOfCheckPoints && i < panel.childCount(); ++i) {
        const engine::GameObject& button = panel.GetChild(i)->gameObject();
        if (auto* pressable = button.GetComponent<engine::Button>()) pressable->SetInteractable(i < numberOfUnlockedCheckPoints);
        const auto* chooser = button.GetComponent<CheckpointButton>();
        if (chooser && chooser->lockObject) chooser->lockObject->SetActive(i >= numberOfUnlockedCheckPoints);
    }
}

void PopulateCheckpoints::PlaceMarker() const {
    const Game* game = Game::instance.get();
    if (!game || !checkpointsPanel || !checkpointMarker) return;
    engine::Transform* button = checkpointsPanel->transform().GetChild(game->currentCheckpoint);
    // Without a button for the current checkpoint, the marker stays where it was.
    if (!button) {
        engine::Log::Warning("PopulateCheckpoints: no button for checkpoint " + std::to_string(game->currentCheckpoint));
        return;
    }
    checkpointMarker->transform().SetParent(button, false);
    checkpointMarker->transform().SetLocalPosition(engine::Vector3(0.0f));
}
