#include "content/TownProps.h"

#include "content/Looks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/math/Quaternions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr const char* kTemplate = "Props/SnowmanWithHat";
constexpr Vector3 kSnowmen[] = {{-3.0f, 0.0f, 11.0f}, {6.0f, 0.0f, 13.0f}, {-8.0f, 0.0f, 31.0f}};

void Ball(GameObject& snowman, const char* name, float height, float radius) {
    GameObject* part = GameObject::Create(name, &snowman.transform());
    part->transform().SetLocalPosition(Vector3(0.0f, height, 0.0f));
    part->AddComponent<engine::SphereCollider>()->SetRadius(radius);
    static const auto snow = Looks::Lit("Snowman", Looks::kSnow);
    Looks::Show(*part, engine::Mesh::Sphere(radius), snow);
}

void SnowmanWithHat(GameObject& root) {
    Ball(root, "Body", 0.5f, 0.5f);
    Ball(root, "Head", 1.25f, 0.3f);
    GameObject* hat = GameObject::Create("snowmanhat", &root.transform());
    hat->transform().SetLocalPosition(Vector3(0.0f, 1.7f, 0.0f));
    hat->AddComponent<engine::Rigidbody>()->SetIsKinematic(true);
    hat->AddComponent<engine::BoxCollider>()->SetSize(Vector3(0.35f, 0.3f, 0.35f));
    static const auto felt = Looks::Lit("Hat", engine::Color(0.1f, 0.1f, 0.12f, 1.0f));
    Looks::Show(*hat, engine::Mesh::Box(Vector3(0.35f, 0.3f, 0.35f)), felt);
}

}  // namespace

void TownProps::Register() { engine::Resources::Register(kTemplate, SnowmanWithHat); }

void TownProps::Build() {
    const engine::Template* snowman = engine::Resources::Load(kTemplate);
    if (!snowman) return;
    GameObject* parent = GameObject::Create("Snowmen");
    for (const Vector3& at : kSnowmen) engine::Instantiate(*snowman, at, engine::Quat::Identity, &parent->transform());
}
