#include "content/PlayerRigs.h"

#include <memory>

#include "actors/Glove.h"
#include "actors/Gun.h"
#include "actors/Shield.h"
#include "actors/ShieldReaction.h"
#include "content/GunTemplates.h"
#include "content/Looks.h"
#include "content/PhysicsLayers.h"
#include "content/RigHud.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/sdk/controllers/CameraRig.h"
#include "engine/sdk/controllers/LaserPointer.h"
#include "engine/sdk/controllers/ReticlePointer.h"
#include "engine/sdk/controllers/TrackedControllerNode.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "player/CardboardPlayerController.h"
#include "player/DaydreamPlayerController.h"
#include "player/FullscrenFade.h"
#include "player/GearInputManager.h"
#include "player/GearPlayerController.h"
#include "player/GoogleInputManager.h"
#include "player/HandController.h"
#include "player/JoystickCanvas.h"
#include "player/MagicWindow.h"
#include "player/PlayerControllers.h"
#include "player/TouchCamera.h"
#include "ui/LocalizeText.h"
#include "ui/QuitToMenuCheck.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kEyeHeight = 1.6f;
// The controller in the right hand, below and in front of the eyes.
constexpr Vector3 kHandPosition(0.2f, 1.2f, 0.3f);
constexpr float kGloveRadius = 0.06f;
constexpr engine::Color kGloveColor{0.75f, 0.15f, 0.15f, 1.0f};
constexpr float kHeadRadius = 0.3f;
// The shield stands up in front of the hand, between the incoming balls and the head: tall
// enough that the steep end of a close throw's arc cannot drop over it, and further ahead of
// the head than a ball reaches, so that no ball touches both at one pose.
constexpr Vector3 kShieldOffset(0.0f, 0.45f, 0.4f);
constexpr Vector3 kShieldSize(0.9f, 1.3f, 0.08f);
// The shield reaches for the small balls that come this near its face: a little wider and taller
// than the shield, and from just behind it to a metre ahead, so that a ball thrown at the head
// from aside is met too, while one that flies well past is let go.
constexpr Vector3 kShieldReachSize(1.6f, 1.8f, 1.2f);
constexpr Vector3 kShieldReachCentre(0.0f, 0.0f, 0.4f);
constexpr engine::Color kShieldColor{0.55f, 0.35f, 0.2f, 1.0f};
// The phone rig's hands hang below and ahead of the eyes, so they follow the view.
constexpr Vector3 kPhoneRightHand(0.2f, -0.3f, 0.4f);
constexpr Vector3 kPhoneLeftHand(-0.2f, -0.3f, 0.4f);
// From the left hand up and across to just in front of the face.
constexpr Vector3 kPhoneShieldCollision(0.2f, 0.25f, 0.25f);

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

// The head: the camera, with the trigger that enemy balls hit and the head-locked display.
engine::Camera* BuildHeadOn(GameObject* head, PlayerController& rig) {
    head->SetTag("MainCamera");
    head->SetLayer(PhysicsLayers::PlayerCamera);
    auto* trigger = head->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(kHeadRadius);
    trigger->SetIsTrigger(true);
    auto* camera = head->AddComponent<engine::Camera>();
    camera->SetBackgroundColor(Looks::kSky);
    RigHud::Build(rig, *head);
    rig._fade = head->AddComponent<FullscrenFade>();
    head->AddComponent<QuitToMenuCheck>();
    return camera;
}

engine::Camera* BuildHead(GameObject& root, PlayerController& rig) {
    return BuildHeadOn(Node("PlayerCamera", root, Vector3(0.0f, kEyeHeight, 0.0f)), rig);
}

// The throwing mitten, one look shared by every rig's glove.
void ShowGlove(GameObject& glove) {
    static const auto mitten = Looks::Lit("Glove", kGloveColor);
    static const auto shape = engine::Mesh::Sphere(kGloveRadius);
    Looks::Show(glove, shape, mitten);
}

GameObject* Weapon(const char* name, GameObject& hand, void (*build)(GameObject&)) {
    GameObject* weapon = Node(name, hand);
    build(*weapon);
    weapon->SetActive(false);
    return weapon;
}

void BuildHand(GameObject& controller, DaydreamPlayerController& rig) {
    GameObject* hand = Node("HandWeaponNode", controller, Vector3(0.0f, 0.0f, 0.1f));
    rig._handWeaponNode = hand;
    GameObject* glove = Node("Glove", *hand);
    ShowGlove(*glove);
    rig._gloveAnimation = glove->AddComponent<engine::Animator>();
    rig._gloveAnimation->SetController(GloveController());
    glove->AddComponent<Glove>()->m_throwOrigin = &hand->transform();
    rig.SetGlove(glove);
    rig._snowGun = Weapon("Snowgun", *hand, GunTemplates::Snowgun);
    rig._tripleSnowGun = Weapon("TripleSnowgun", *hand, GunTemplates::TripleSnowgun);
    rig._iceGun = Weapon("Icegun", *hand, GunTemplates::Icegun);
    rig._rocketGun = Weapon("Rocketgun", *hand, GunTemplates::Rocketgun);
}

// The lowered shield: its visible part carries the "ShieldCollision" that enemy balls strike,
// resting at `collisionAt` (the ghost marks the place) and reaching out from there.
Shield* BuildShield(GameObject& parent, const Vector3& at, const Vector3& collisionAt = Vector3(0.0f)) {
    GameObject* shield = Node("Shield", parent, at);
    GameObject* collision = Node("ShieldCollision", *shield, collisionAt);
    collision->SetLayer(PhysicsLayers::Shield);
    collision->AddComponent<engine::BoxCollider>()->SetSize(kShieldSize);
    Looks::Show(*collision, engine::Mesh::Box(kShieldSize), Looks::Lit("Shield", kShieldColor));
    GameObject* reach = Node("ShieldReach", *shield, collisionAt);
    reach->SetLayer(PhysicsLayers::IgnoreRaycast);
    auto* volume = reach->AddComponent<engine::BoxCollider>();
    volume->SetSize(kShieldReachSize);
    volume->SetCenter(kShieldReachCentre);
    volume->SetIsTrigger(true);
    auto* reaction = reach->AddComponent<ShieldReaction>();
    reaction->shieldVisual = collision;
    reaction->shieldGhost = Node("ShieldGhost", *shield, collisionAt);
    shield->SetActive(false);
    return shield->AddComponent<Shield>();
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
    rig->_playerCamera = BuildHead(root, *rig);
    GameObject* controller = Node("Controller", root, kHandPosition);
    rig->_controller = controller->AddComponent<engine::sdk::TrackedControllerNode>();
    BuildHand(*controller, *rig);
    rig->_shield = BuildShield(*controller, kShieldOffset);
    BuildPointer(*controller, *rig);
    auto* pointers = root.AddComponent<Tolvane::GoogleInputManager>();
    pointers->controllerPointer = &rig->_laserVisual->gameObject();
    rig->_inputManager = pointers;
}

// The phone rig's throwing hand: the glove and the four guns.
HandController* BuildThrowingHand(GameObject& hands) {
    GameObject* object = Node("RightHand", hands, kPhoneRightHand);
    GameObject* glove = Node("Glove", *object);
    ShowGlove(*glove);
    glove->AddComponent<engine::Animator>()->SetController(GloveController());
    auto* hand = object->AddComponent<HandController>();
    hand->m_glove = glove;
    hand->m_snowgun = Weapon("Snowgun", *object, GunTemplates::Snowgun)->GetComponent<Gun>();
    hand->m_tripleSnowgun = Weapon("TripleSnowgun", *object, GunTemplates::TripleSnowgun)->GetComponent<Gun>();
    hand->m_icegun = Weapon("Icegun", *object, GunTemplates::Icegun)->GetComponent<Gun>();
    hand->m_rocketgun = Weapon("Rocketgun", *object, GunTemplates::Rocketgun)->GetComponent<Gun>();
    return hand;
}

// The phone rig's shield hand; the shield itself hangs beside it under the hands' root, so that
// hiding the throwing hand never hides it.
HandController* BuildShieldHand(GameObject& hands) {
    GameObject* object = Node("LeftHand", hands, kPhoneLeftHand);
    auto* hand = object->AddComponent<HandController>();
    hand->m_shield = BuildShield(hands, kPhoneLeftHand, kPhoneShieldCollision);
    return hand;
}

// The phone has no controller of its own: the gaze reticle points in the cardboard viewer, and
// the controller node with its laser stays hidden whatever the pointer manager chooses.
void BuildPhonePointers(GameObject& root, GameObject& head, CardboardPlayerController& rig) {
    GameObject* reticle = Node("GazeReticle", head);
    rig.Reticle = reticle->AddComponent<engine::sdk::ReticlePointer>();
    reticle->SetActive(false);
    GameObject* controller = Node("Controller", root, kHandPosition);
    rig.Controller = controller->AddComponent<engine::sdk::TrackedControllerNode>();
    GameObject* laser = Node("Laser", *controller);
    laser->AddComponent<engine::sdk::LaserPointer>();
    controller->SetActive(false);
    auto* pointers = root.AddComponent<Tolvane::GoogleInputManager>();
    pointers->controllerMain = controller;
    pointers->controllerPointer = laser;
    pointers->reticlePointer = reticle;
    rig.InputManager = pointers;
}

// The camera drivers of the phone play modes, both off until a mode switches one on, and the
// touch screen's controls hint.
void BuildPhoneView(engine::Camera& camera, CardboardPlayerController& rig) {
    GameObject& head = camera.gameObject();
    auto* window = head.AddComponent<MagicWindow>();
    window->_camera = &camera;
    window->SetEnabled(false);
    auto* look = head.AddComponent<TouchCamera>();
    look->_camera = &camera;
    look->SetEnabled(false);
    GameObject* hint = Node("JoystickCanvas", head);
    hint->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    hint->AddComponent<JoystickCanvas>();
    GameObject* text = Node("Hint", *hint);
    text->AddComponent<engine::Text>()->SetText("Phone-Hint-Key");
    text->AddComponent<LocalizeText>();
    hint->SetActive(false);
    rig._joystickCanvas = hint;
}

void BuildPhoneRig(GameObject& root) {
    PhysicsLayers::Apply();
    auto* rig = root.AddComponent<CardboardPlayerController>();
    rig->Camera = BuildHead(root, *rig);
    GameObject& head = rig->Camera->gameObject();
    GameObject* hands = Node("Hands", head);
    rig->HandsRoot = &hands->transform();
    rig->Right = BuildThrowingHand(*hands);
    rig->Left = BuildShieldHand(*hands);
    BuildPhonePointers(root, head, *rig);
    BuildPhoneView(*rig->Camera, *rig);
}

// The earlier phone rig, which no hub loads: its hands under a head node of its own (it has no
// camera), the hidden gaze reticle beside them and the hidden controller node.
void BuildLegacyPhoneRig(GameObject& root) {
    auto* rig = root.AddComponent<PlayerControllers>();
    GameObject* head = Node("Head", root, Vector3(0.0f, kEyeHeight, 0.0f));
    GameObject* hands = Node("Hands", *head);
    rig->HandsRoot = &hands->transform();
    rig->Right = BuildThrowingHand(*hands);
    rig->Left = BuildShieldHand(*hands);
    GameObject* reticle = Node("GazeReticle", *head);
    rig->Reticle = reticle->AddComponent<engine::sdk::ReticlePointer>();
    reticle->SetActive(false);
    GameObject* controller = Node("Controller", root, kHandPosition);
    rig->Controller = controller->AddComponent<engine::sdk::TrackedControllerNode>();
    controller->SetActive(false);
}

// The tracked remote's hand sits here in the tracking space (level with the eyes) while the
// remote reports no position; the head's nodes take the same place under the camera.
constexpr Vector3 kRemoteHand(0.2f, -0.4f, 0.3f);

// A remote's laser presses with that remote's index trigger.
GameObject* Laser(const char* name, GameObject& hand, engine::ControllerSlot remote) {
    GameObject* laser = Node(name, hand);
    laser->AddComponent<engine::sdk::LaserPointer>()->controller = remote;
    laser->SetActive(false);
    return laser;
}

GameObject* Hidden(GameObject* object) {
    object->SetActive(false);
    return object;
}

// The remote's hand: the weapons, the glove (throw origin), the shield node, both hands' models
// and lasers, under the tracking space beside the anchors it follows.
void BuildRemoteHand(GameObject& space, GearPlayerController& rig) {
    GameObject* hand = Node("HandTarget", space, kRemoteHand);
    rig._handTarget = hand;
    GameObject* weapons = Node("HandWeaponNode", *hand, Vector3(0.0f, 0.0f, 0.1f));
    rig._handWeaponNode = weapons;
    rig._snowGun = Weapon("Snowgun", *weapons, GunTemplates::Snowgun);
    rig._tripleSnowGun = Weapon("TripleSnowgun", *weapons, GunTemplates::TripleSnowgun);
    rig._iceGun = Weapon("Icegun", *weapons, GunTemplates::Icegun);
    rig._rocketGun = Weapon("Rocketgun", *weapons, GunTemplates::Rocketgun);
    GameObject* root = Node("HandRoot", *hand, Vector3(0.0f, 0.0f, 0.1f));
    rig._handRoot = root;
    GameObject* glove = Node("Glove", *root);
    ShowGlove(*glove);
    rig._gloveAnimation = glove->AddComponent<engine::Animator>();
    rig._gloveAnimation->SetController(GloveController());
    glove->AddComponent<Glove>()->m_throwOrigin = &root->transform();
    glove->SetActive(false);
    rig.SetGlove(glove);
    GameObject* shieldNode = Hidden(Node("HandShieldNode", *hand));
    rig._handShieldNode = shieldNode;
    rig._shield = BuildShield(*shieldNode, kShieldOffset);
    rig._leftHand = Hidden(Node("LeftHandModel", *hand));
    rig._rightHand = Hidden(Node("RightHandModel", *hand));
    rig._leftLaser = Laser("LeftLaser", *hand, engine::ControllerSlot::LeftRemote);
    rig._rightLaser = Laser("RightLaser", *hand, engine::ControllerSlot::RightRemote);
}

// Head aiming's nodes under the camera, and the gaze reticle.
void BuildHeadNodes(GameObject& head, GearPlayerController& rig) {
    rig._headWeaponNode = Node("HeadWeaponNode", head, kRemoteHand + Vector3(0.0f, 0.0f, 0.1f));
    rig._headHandNode = Node("HeadHandNode", head, kRemoteHand + Vector3(0.0f, 0.0f, 0.1f));
    rig._headShieldNode = Node("HeadShieldNode", head, kRemoteHand);
    GameObject* reticle = Hidden(Node("HeadReticle", head));
    reticle->AddComponent<engine::sdk::ReticlePointer>();
    rig._headReticle = reticle;
}

// The rig of the other headset family: the camera rig's tracking space at eye height, with the
// camera on its left-eye anchor and the remote's hand beside the hand anchors.
void BuildGearRig(GameObject& root) {
    PhysicsLayers::Apply();
    auto* rig = root.AddComponent<GearPlayerController>();
    GameObject* space = Node("TrackingSpace", root, Vector3(0.0f, kEyeHeight, 0.0f));
    GameObject* eye = Node("LeftEyeAnchor", *space);
    BuildHeadOn(eye, *rig);
    rig->_cameraRig = root.AddComponent<engine::sdk::CameraRig>();
    BuildRemoteHand(*space, *rig);
    BuildHeadNodes(*eye, *rig);
    auto* pointers = root.AddComponent<Tolvane::GearInputManager>();
    pointers->leftControllerPointer = rig->_leftLaser;
    pointers->controllerPointer = rig->_rightLaser;
    pointers->reticlePointer = rig->_headReticle;
    rig->_inputManager = pointers;
}

}  // namespace

PlayerRigs::Kind PlayerRigs::BuildKind() {
    return engine::Application::isPhoneBuild() ? Kind::Phone : Kind::Headset;
}

namespace {
PlayerRigs::Kind registeredKind = PlayerRigs::BuildKind();
}  // namespace

PlayerRigs::Kind PlayerRigs::Registered() { return registeredKind; }

void PlayerRigs::Register(Kind kind) {
    registeredKind = kind;
    const auto build = kind == Kind::Phone ? BuildPhoneRig : kind == Kind::OtherHeadset ? BuildGearRig : BuildDaydreamRig;
    engine::Resources::Register("VRPlatforms/GoogleDaydream", build);
    engine::Resources::Register("VRPlatforms/GoogleDaydreamSurvival", build);
    engine::Resources::Register("VRPlatforms/LegacyPhone", BuildLegacyPhoneRig);
}
