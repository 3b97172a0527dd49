#include "content/SurvivalScene.h"

#include <string>

#include "content/FireworksTemplates.h"
#include "content/LevelScene.h"
#include "engine/core/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "game/Game.h"

namespace {

constexpr float kCheckpointSpacing = 6.0f;

// Checkpoints stand along the street, each facing down it, each with its marker as child 0.
engine::Transform& BuildCheckpoints() {
    engine::GameObject* parent = engine::GameObject::Create("Checkpoints");
    for (int index = 0; index < SurvivalScene::kCheckpointCount; ++index) {
        engine::GameObject* checkpoint =
            engine::GameObject::Create("Checkpoint " + std::to_string(index), &parent->transform());
        checkpoint->transform().SetLocalPosition(engine::Vector3(0.0f, 0.0f, index * kCheckpointSpacing));
        engine::GameObject::Create("Marker", &checkpoint->transform());
    }
    return parent->transform();
}

}  // namespace

void SurvivalScene::Build() {
    Game& game = LevelScene::Build(true);
    game.checkpoints = &BuildCheckpoints();
    game.survivalFireworks = engine::Resources::Load(FireworksTemplates::SurvivalPath);
}
