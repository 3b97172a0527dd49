#include "content/PlayerRigs.h"

#include <memory>

#include "actors/Gun.h"
#include "actors/Shield.h"
#include "content/PhysicsLayers.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "player/DaydreamPlayerController.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kEyeHeight = 1.6f;
// The controller in the right hand, below and in front of the eyes.
constexpr Vector3 kHandPosition(0.2f, 1.2f, 0.3f);
constexpr float kHeadRadius = 0.3f;
// The shield stands up in front of the hand, between the incoming balls and the head: tall
// enough that the steep end of a close throw's arc cannot drop over it, and further ahead of
// the head than a ball reaches, so that no ball touches both at one pose.
constexpr Vector3 kShieldOffset(0.0f, 0.45f, 0.4f);
constexpr Vector3 kShieldSize(0.9f, 1.3f, 0.08f);

GameObject* Node(const char* name, GameObject& parent, const Vector3& at = Vector3(0.0f)) {
    GameObject* node = GameObject::Create(name, &parent.transform());
    node->transform().SetLocalPosition(at);
    return node;
}

std::shared_ptr<const engine::AnimatorController> GloveController() {
    static const auto controller = [] {
        auto data = std::make_shared<engine::AnimatorController>();
        engine::AnimatorState idle{"Idle", {"Idle", 1.0f, true, {}}, 1.0f, ""};
        engine::AnimatorState toss{"Throw", {"Throw", 0.45f, false, {}}, 1.0f, "Idle"};
        data->states = {idle, toss};
        data->transitions = {{"", "Throw", "Throw"}};
        return data;
    }();
    return controller;
}

// The head: the camera, with the trigger that enemy balls hit.
void BuildHead(GameObject& root, DaydreamPlayerController& rig) {
    GameObject* head = Node("PlayerCamera", root, Vector3(0.0f, kEyeHeight, 0.0f));
    head->SetTag("MainCamera");
    head->SetLayer(PhysicsLayers::PlayerCamera);
    rig._playerCamera = head->AddComponent<engine::Camera>();
    auto* trigger = head->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(kHeadRadius);
    trigger->SetIsTrigger(true);
}

GameObject* Weapon(const char* name, GameObject& hand) {
    GameObject* weapon = Node(name, hand);
    weapon->AddComponent<Gun>();
    weapon->SetActive(false);
    return weapon;
}

void BuildHand(GameObject& controller, DaydreamPlayerController& rig) {
    GameObject* hand = Node("HandWeaponNode", controller, Vector3(0.0f, 0.0f, 0.1f));
    rig._handWeaponNode = hand;
    GameObject* glove = Node("Glove", *hand);
    rig._gloveAnimation = glove->AddComponent<engine::Animator>();
    rig._gloveAnimation->SetController(GloveController());
    rig.SetGlove(glove);
    rig._snowGun = Weapon("Snowgun", *hand);
    rig._tripleSnowGun = Weapon("TripleSnowgun", *hand);
    rig._iceGun = Weapon("Icegun", *hand);
    rig._rocketGun = Weapon("Rocketgun", *hand);
}

void BuildShield(GameObject& controller, DaydreamPlayerController& rig) {
    GameObject* shield = Node("Shield", controller, kShieldOffset);
    rig._shield = shield->AddComponent<Shield>();
    GameObject* collision = Node("ShieldCollision", *shield);
    collision->SetLayer(PhysicsLayers::Shield);
    collision->AddComponent<engine::BoxCollider>()->SetSize(kShieldSize);
    shield->SetActive(false);
}

void BuildPointer(GameObject& controller, DaydreamPlayerController& rig) {
    GameObject* laser = Node("Laser", controller);
    rig._laserVisual = laser->AddComponent<engine::sdk::LaserPointer>();
    laser->SetActive(false);
    GameObject* model = Node("ControllerModel", controller);
    rig._controllerVisual = model;
    model->SetActive(false);
}

void BuildDaydreamRig(GameObject& root) {
    PhysicsLayers::Apply();
    auto* rig = root.AddComponent<DaydreamPlayerController>();
    BuildHead(root, *rig);
    GameObject* controller = Node("Controller", root, kHandPosition);
    rig->_controller = controller->AddComponent<engine::sdk::TrackedControllerNode>();
    BuildHand(*controller, *rig);
    BuildShield(*controller, *rig);
    BuildPointer(*controller, *rig);
}

}  // namespace

void PlayerRigs::Register() {
    engine::Resources::Register("VRPlatforms/GoogleDaydream", BuildDaydreamRig);
    engine::Resources::Register("VRPlatforms/GoogleDaydreamSurvival", BuildDaydreamRig);
}
