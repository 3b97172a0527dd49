/*
 * Builds a group of objects under one root: a snow patch with a mask camera above it, an avatar
 * with the targets it follows, and three points that answer the pointer. Build makes and places
 * the root, then hands it to each builder, which adds its nodes in the root's own space, so
 * changing kCorner moves the group together. The exception is the avatar's look-at target, which
 * stands in the world by itself. The builders pass nothing to one another.
 */
#include "content/LocomotionCorner.h"

#include <memory>
#include <string>

#include "content/Looks.h"
#include "content/PointerCanvas.h"
#include "content/UiNodes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternions.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "player/CameraMask.h"
#include "player/LocoPoint.h"
#include "player/LocomotionVR.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using UiNodes::Node;

constexpr Vector3 kCorner(-5.0f, 0.0f, 2.0f);
constexpr float kEyeHeight = 1.6f;
// Relative to the head target: 1.6 up less 0.6 puts the hand targets at height 1.0, level with
// where BuildAvatar places the hands.
constexpr Vector3 kLeftHandTarget(-0.3f, -0.6f, 0.35f);
constexpr Vector3 kRightHandTarget(0.3f, -0.6f, 0.35f);
// Around the avatar, nearer the player.
constexpr Vector3 kPoints[] = {{1.4f, 0.0f, -0.6f}, {0.0f, 0.0f, -1.2f}, {-1.4f, 0.0f, -0.6f}};
constexpr Vector2 kGazeTargetSize(120.0f, 120.0f);
constexpr float kMaskCameraHeight = 8.0f;
// Half the side of the square to cover: 3 each way from the centre spans the 6 units of
// kSnowPatch, so change the two together.
constexpr float kMaskHalfSize = 3.0f;
constexpr Vector3 kSnowPatch(6.0f, 0.02f, 6.0f);

// Made on the first call and shared afterwards as const. It has one state, no transitions and no
// state to go on to, so the animator stays in Locomotion.
std::shared_ptr<const engine::AnimatorController> AvatarController() {
    static const auto controller = [] {
        auto data = std::make_shared<engine::AnimatorController>();
        data->states = {{"Locomotion", {"Locomotion", 1.0f, true, {}}, 1.0f, ""}};
        return data;
    }();
    return controller;
}

// The avatar's bones are named as the animator's IK finds them.
void BuildAvatar(GameObject& corner) {
    static const auto coat = Looks::Lit("AvatarCoat", engine::Color(0.2f, 0.4f, 0.7f, 1.0f));
    GameObject* body = Node("Avatar", corner);
    body->AddComponent<engine::Animator>()->SetController(AvatarController());
    Looks::Show(*Node("Body", *body, Vector3(0.0f, 0.8f, 0.0f)), engine::Mesh::Capsule(0.3f, 1.6f), coat);
    Looks::Show(*Node("Head", *body, Vector3(0.0f, 1.75f, 0.0f)), engine::Mesh::Sphere(0.2f), coat);
    for (auto [name, at] : {std::pair("LeftHand", Vector3(-0.35f, 1.0f, 0.1f)), std::pair("RightHand", Vector3(0.35f, 1.0f, 0.1f))}) {
        Looks::Show(*Node(name, *body, at), engine::Mesh::Sphere(0.08f), coat);
    }
    auto* avatar = body->AddComponent<LocomotionVR>();
    // The head target stands beside the avatar's body, not under it, and the hand targets are its
    // children, so moving or turning the head target carries both hands along.
    GameObject* head = Node("AvatarHeadTarget", corner, Vector3(0.0f, kEyeHeight, 0.0f));
    avatar->tgtHead = &head->transform();
    avatar->tgtHandLeft = &Node("AvatarLeftHandTarget", *head, kLeftHandTarget)->transform();
    avatar->tgtHandRight = &Node("AvatarRightHandTarget", *head, kRightHandTarget)->transform();
    // Where the player's eyes start.
    GameObject* eyes = GameObject::Create("AvatarLookAt");
    // Created without a parent, so this is a world position. Under the corner the same numbers
    // would land at (-5, 1.6, 2), away from the player.
    eyes->transform().SetPosition(Vector3(0.0f, kEyeHeight, 0.0f));
    avatar->tgtLookAt = &eyes->transform();
}

// The disc on the snow is the point; the pointer reaches it through an upright target above it.
void BuildPoint(GameObject& corner, int number, const Vector3& at) {
    GameObject* disc = Node("LocoPoint" + std::to_string(number), corner, at);
    // Lit is called for each disc, so each point has its own material and a colour set on one does
    // not show on the others.
    Looks::Show(*disc, engine::Mesh::Box(Vector3(0.5f, 0.02f, 0.5f)), Looks::Lit("LocoPoint", engine::Color::white));
    auto* point = disc->AddComponent<LocoPoint>();
    GameObject* target = UiNodes::WorldCanvas("GazeTarget", *disc, Vector3(0.0f, 0.35f, 0.0f), kGazeTargetSize);
    PointerCanvas::ForLobby(*target);
    // Faint: it only shows where to look.
    UiNodes::Picture("GazeMarker", *target, Vector3(0.0f), kGazeTargetSize)->SetColor(engine::Color(1.0f, 1.0f, 1.0f, 0.25f));
    auto* trigger = target->AddComponent<engine::EventTrigger>();
    // The listeners keep a raw pointer to the point. The trigger sits on a child of the disc that
    // holds the point, so destroying the disc takes both.
    trigger->Entry(engine::EventTriggerType::PointerEnter)
        .AddListener(*point, [point](engine::PointerEventData&) { point->GazedAt(true); });
    trigger->Entry(engine::EventTriggerType::PointerExit)
        .AddListener(*point, [point](engine::PointerEventData&) { point->GazedAt(false); });
    trigger->Entry(engine::EventTriggerType::PointerClick)
        .AddListener(*point, [point](engine::PointerEventData&) { point->Click(); });
}

void BuildMask(GameObject& corner) {
    GameObject* patch = Node("MaskedSnow", corner, Vector3(0.0f, 0.01f, 0.0f));
    auto snow = Looks::Lit("LocomotionSnow", Looks::kSnow);
    Looks::Show(*patch, engine::Mesh::Box(kSnowPatch), snow);
    GameObject* above = Node("MaskCamera", corner, Vector3(0.0f, kMaskCameraHeight, 0.0f));
    // A quarter turn about x tips the view from straight ahead to straight down.
    above->transform().SetRotation(engine::Quat::Euler(90.0f, 0.0f, 0.0f));
    auto* camera = above->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kMaskHalfSize);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(engine::Color::black);
    // Drawn before the player's view, into its texture only.
    camera->SetDepth(-10.0f);
    // Show must have run by now, since it adds the renderer that this line looks up on the patch.
    above->AddComponent<CameraMask>()->displaceMaterial = patch->GetComponent<engine::Renderer>()->material();
}

}  // namespace

void LocomotionCorner::Build() {
    GameObject* corner = GameObject::Create("LocomotionCorner");
    corner->transform().SetPosition(kCorner);
    BuildMask(*corner);
    BuildAvatar(*corner);
    // Numbers follow kPoints from 0, so LocoPoint0 stands at world (-3.6, 0, 1.4).
    int number = 0;
    for (const Vector3& at : kPoints) BuildPoint(*corner, number++, at);
}
