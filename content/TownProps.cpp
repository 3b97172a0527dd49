#include "content/TownProps.h"

#include "content/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternions.h"
#include "engine/particles/AutoDestroyEffect.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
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

void Ball(GameObject& snowman, const char* name, float height, float radius) {
    GameObject* part = GameObject::Create(name, &snowman.transform());
    part->transform().SetLocalPosition(Vector3(0.0f, height, 0.0f));
    part->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    static const auto snow = Looks::Lit("Snowman", Looks::kSnow);
    Looks::Show(*part, engine::Mesh::Sphere(radius), snow);
}

void BareSnowman(GameObject& root) {
    Ball(root, "Body", 0.5f, 0.5f);
    Ball(root, "Head", 1.25f, 0.3f);
}

// Scenery until a ball knocks it: the ball makes its body dynamic.
void Hat(GameObject& hat) {
    hat.AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    hat.AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.35f, 0.3f, 0.35f));
    static const auto felt = Looks::Lit("Hat", engine::Color(0.1f, 0.1f, 0.12f, 1.0f));
    Looks::Show(hat, engine::Mesh::Box(Vector3(0.35f, 0.3f, 0.35f)), felt);
}

void SnowmanWithHat(GameObject& root) {
    BareSnowman(root);
    GameObject* hat = GameObject::Create("snowmanhat", &root.transform());
    hat->transform().SetLocalPosition(Vector3(0.0f, kHatHeight, 0.0f));
    Hat(*hat);
}

void MenuHat(GameObject& root) {
    root.transform().SetPosition(kMenuSnowman + Vector3(0.0f, kHatHeight, 0.0f));
    Hat(root);
}

void Fireworks(GameObject& root) {
    root.transform().SetPosition(Vector3(0.0f, 12.0f, 30.0f));
    auto* burst = root.AddComponent<engine::ParticleSystem>();
    burst->SetLoop(false);
    burst->SetDuration(1.5f);
    burst->SetStartLifetime(1.2f);
    burst->SetStartSpeed(6.0f);
    burst->SetEmissionRate(0.0f);
    burst->SetBursts({{0.0f, 60}, {0.5f, 60}, {1.0f, 60}});
    root.AddComponent<engine::AutoDestroyEffect>();
}

}  // namespace

void TownProps::Register() {
    engine::Resources::Register(kSnowman, SnowmanWithHat);
    engine::Resources::Register(MenuHatPath, MenuHat);
    engine::Resources::Register(FireworksPath, Fireworks);
}

void TownProps::Build() {
    const engine::Template* snowman = engine::Resources::Load(kSnowman);
    if (!snowman) return;
    GameObject* parent = GameObject::Create("Snowmen");
    GameObject* menuSnowman = GameObject::Create("Menu Snowman", &parent->transform());
    menuSnowman->transform().SetPosition(kMenuSnowman);
    BareSnowman(*menuSnowman);
    for (const Vector3& at : kSnowmen) engine::Instantiate(*snowman, at, engine::Quat::Identity, &parent->transform());
}
