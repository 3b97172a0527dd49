#include "content/PlayerRigs.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "player/DaydreamPlayerController.h"

namespace {

constexpr float kEyeHeight = 1.6f;

void BuildDaydreamRig(engine::GameObject& root) {
    auto* rig = root.AddComponent<DaydreamPlayerController>();
    engine::GameObject* head = engine::GameObject::Create("PlayerCamera", &root.transform());
    head->SetTag("MainCamera");
    head->transform().SetLocalPosition(engine::Vector3(0.0f, kEyeHeight, 0.0f));
    rig->_playerCamera = head->AddComponent<engine::Camera>();
}

}  // namespace

void PlayerRigs::Register() {
    engine::Resources::Register("VRPlatforms/GoogleDaydream", BuildDaydreamRig);
    engine::Resources::Register("VRPlatforms/GoogleDaydreamSurvival", BuildDaydreamRig);
}
