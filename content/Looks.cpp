/*
 * Makes plain coloured materials, gives objects a mesh and a material to be drawn with, and sets a
 * scene's sun, ambient light and fog. Lit returns a new material on each call, so a caller that
 * wants one shared must keep it and pass it to Show again.
 */
#include "content/Looks.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"

std::shared_ptr<engine::Material> Looks::Lit(const char* name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(std::string("Standard"));
    material->SetName(name);
    material->SetColor(color);
    return material;
}

void Looks::Show(engine::GameObject& object, std::shared_ptr<const engine::Mesh> mesh,
                 std::shared_ptr<engine::Material> material) {
    // Adds both components without looking for earlier ones, so call Show once per object.
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(std::move(mesh));
}

void Looks::BuildLighting() {
    engine::GameObject* sun = engine::GameObject::Create("Directional Light");
    // Low winter sun from behind the player's left shoulder.
    sun->transform().SetEulerAngles(engine::Vector3(40.0f, 30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->SetColor(engine::Color(1.0f, 0.96f, 0.9f, 1.0f));
    light->SetIntensity(0.7f);
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.ambientLight = engine::Color(0.5f, 0.53f, 0.6f, 1.0f);
    settings.fog = true;
    // Fog of the sky's own colour lets distant things fade into the background.
    settings.fogColor = kSky;
    settings.fogStartDistance = 25.0f;
    settings.fogEndDistance = 140.0f;
}
