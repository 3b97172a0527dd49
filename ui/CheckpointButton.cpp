/*
 * Ties a chooser button to the checkpoint given by its place among its siblings, for both its
 * label and its press.
 */
#include "ui/CheckpointButton.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenRotation.h"
#include "game/Game.h"
#include "ui/GUIManager.h"

namespace {

constexpr float kWobbleSpread = 0.5f;
constexpr float kMoveSeconds = 2.0f;

}  // namespace

void CheckpointButton::Start() {
    myButton = GetComponent<engine::Button>();
    if (myButton) {
        // The listener keeps a Ref and tests it before the call, instead of relying on a bare
        // this.
        const engine::Ref<CheckpointButton> self = this;
        myButton->onClick.AddListener(*this, [self] {
            if (self) self->GoToCheckPoint();
        });
    }
    engine::Transform* wobbling = lockObject ? lockObject->transform().GetChild(0) : nullptr;
    if (auto* wobble = wobbling ? wobbling->GetComponent<engine::TweenRotation>() : nullptr) {
        wobble->SetEnabled(false);
        // Drawn between -0.5 and 0.5 for each button, and set while the tween is off.
        wobble->delay = engine::Random::Range(-kWobbleSpread, kWobbleSpread);
        wobble->SetEnabled(true);
    }
}

void CheckpointButton::OnEnable() {
    // Sibling indices count from 0, so the third button shows 3 but moves the player to checkpoint
    // 2.
    if (levelNumberText) levelNumberText->SetText(std::to_string(transform().GetSiblingIndex() + 1));
}

void CheckpointButton::GoToCheckPoint() {
    Game* game = Game::instance.get();
    if (!game) return;
    const int checkpoint = transform().GetSiblingIndex();
    game->MovePlayerToPointUI(checkpoint, kMoveSeconds, false);
    if (game->guiManager) game->guiManager->UpdateSurvivalUIPosition(checkpoint);
}
