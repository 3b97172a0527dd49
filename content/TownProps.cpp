/*
 * Supplies the town's snowmen and the makers for the menu's hat and Santa. Register ties the
 * makers to resource paths, and Build then places one bare snowman for the menu and copies of the
 * registered hatted one elsewhere. Register must therefore run before Build. The shape helpers are
 * shared, so the bare and the hatted snowman have the same body and the loose hat fits the bare
 * one.
 */
#include "content/TownProps.h"

#include <memory>

#include "actors/BadSantaMenu.h"
#include "content/Looks.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kSnowman = "Props/Snowman";
// The menu's snowman stands bare: the hub puts its hat on whenever the menu opens.
constexpr Vector3 kMenuSnowman(-3.0f, 0.0f, 11.0f);
constexpr Vector3 kSnowmen[] = {{6.0f, 0.0f, 13.0f}, {-8.0f, 0.0f, 31.0f}};
constexpr float kHatHeight = 1.7f;
constexpr Vector3 kMenuSanta(3.0f, 0.0f, 10.0f);

// Height is that of the ball's centre above the snowman's foot. The material is a static local,
// made on the first call and shared by all balls afterwards.
void Ball(GameObject& snowman, const char* name, float height, float radius) {
    GameObject* part = GameObject::Create(name, &snowman.transform());
    part->transform().SetLocalPosition(Vector3(0.0f, height, 0.0f));
    part->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    static const auto snow = Looks::Lit("Snowman", Looks::kSnow);
    Looks::Show(*part, engine::Mesh::Sphere(radius), snow);
}

void BareSnowman(GameObject& root) {
    // The body spans 0 to 1 and the head 0.95 to 1.55, so the two overlap slightly and leave no
    // gap.
    Ball(root, "Body", 0.5f, 0.5f);
    Ball(root, "Head", 1.25f, 0.3f);
}

// Scenery until a ball knocks it: the ball makes its body dynamic.
void Hat(GameObject& hat) {
    // While kinematic, the hat is not moved by gravity or contacts, so it stays in place with
    // nothing holding it.
    hat.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    hat.AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.35f, 0.3f, 0.35f));
    static const auto felt = Looks::Lit("Hat", engine::Color(0.1f, 0.1f, 0.12f, 1.0f));
    Looks::Show(hat, engine::Mesh::Box(Vector3(0.35f, 0.3f, 0.35f)), felt);
}

void SnowmanWithHat(GameObject& root) {
    BareSnowman(root);
    GameObject* hat = GameObject::Create("snowmanhat", &root.transform());
    // The hat is 0.3 high, so with its centre at 1.7 its lower edge is at 1.55, exactly the top of
    // the head.
    hat->transform().SetLocalPosition(Vector3(0.0f, kHatHeight, 0.0f));
    Hat(*hat);
}

void MenuHat(GameObject& root) {
    // The hat's maker sets its own world position, (-3, 1.7, 11), over the menu snowman; moving
    // that snowman by its constant moves the hat too.
    root.transform().SetPosition(kMenuSnowman + Vector3(0.0f, kHatHeight, 0.0f));
    Hat(root);
}

// A figure that stands and looks about in its inverse-kinematics pass.
std::shared_ptr<const engine::AnimatorController> StandingController() {
    // The controller is built once, on the first call, and the same one is returned from then on;
    // it is const, so no user can alter it for the others.
    static const auto controller = [] {
        auto data = std::make_shared<engine::AnimatorController>();
        data->states = {engine::AnimatorState{"Idle", {"Idle", 2.0f, true, {}}, 1.0f, ""}};
        return data;
    }();
    return controller;
}

// The menu's Santa stands across the square from the menu snowman, facing the player, with a
// trigger that the player's balls touch.
void MenuSanta(GameObject& root) {
    // The root is at the feet. The trigger and the box below are both centred at 0.9 and 1.8 high,
    // so they span 0 to 1.8, and the half turn makes the figure look along -z towards the player.
    root.transform().SetPosition(kMenuSanta);
    root.transform().SetRotation(engine::Quat::Euler(0.0f, 180.0f, 0.0f));
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(StandingController());
    auto* trigger = root.AddComponent<engine::CapsuleCollider>();
    trigger->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
    trigger->SetRadius(0.4f);
    trigger->SetHeight(1.8f);
    trigger->SetIsTrigger(true);
    static const auto coat = Looks::Lit("Santa", engine::Color(0.75f, 0.05f, 0.05f, 1.0f));
    GameObject* body = GameObject::Create("Body", &root.transform());
    body->transform().SetLocalPosition(Vector3(0.0f, 0.9f, 0.0f));
    Looks::Show(*body, engine::Mesh::Box(Vector3(0.7f, 1.8f, 0.5f)), coat);
    auto* santa = root.AddComponent<BadSantaMenu>();
    santa->teleportFX = engine::Resources::Load("FX/Teleport");
    // The animator is handed over directly, which is why it is created before this component.
    santa->anim = animator;
}

}  // namespace

void TownProps::Register() {
    engine::Resources::Register(kSnowman, SnowmanWithHat);
    engine::Resources::Register(MenuHatPath, MenuHat);
    engine::Resources::Register(MenuSantaPath, MenuSanta);
}

void TownProps::Build() {
    const engine::Template* snowman = engine::Resources::Load(kSnowman);
    // If the snowman's path is not registered, nothing is built, not even the bare menu snowman,
    // and no error is raised.
    if (!snowman) return;
    GameObject* parent = GameObject::Create("Snowmen");
    GameObject* menuSnowman = GameObject::Create("Menu Snowman", &parent->transform());
    menuSnowman->transform().SetPosition(kMenuSnowman);
    BareSnowman(*menuSnowman);
    for (const Vector3& at : kSnowmen) engine::Instantiate(*snowman, at, engine::Quat::Identity, &parent->transform());
}
