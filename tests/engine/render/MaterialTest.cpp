/*
 * Checks how materials find their shader and properties, and how renderers hold materials, bounds
 * and lightmap placement. Each test builds a World before it uses the static Shader, GameObject
 * and LightmapSettings calls, and globals set in one World are expected to be gone in the next.
 * Log capture supplies the warnings that the shader lookup test counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/platform/Log.h"
#include "engine/render/LightmapSettings.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

// Keeps the text of the warnings in the order they were logged and drops other message types, so
// unrelated log lines do not disturb the count.
std::vector<std::string> Warnings(const test::LogCapture& log) {
    std::vector<std::string> lines;
    for (const LogMessage& message : log.messages()) {
        if (message.type == LogType::Warning) lines.push_back(message.text);
    }
    return lines;
}

struct ShaderCase {
    const char* name;
    bool known;
    const char* expected;
};

class ShaderLookup : public ::testing::TestWithParam<ShaderCase> {};

TEST_P(ShaderLookup, MissingNamesFallBackWithAWarning) {
    const ShaderCase& c = GetParam();
    World world;
    // Capturing has to start before the Material is built, since building it is what reports a
    // missing shader.
    test::LogCapture log;
    const Material material{std::string(c.name)};
    const std::vector<std::string> warnings = Warnings(log);
    EXPECT_EQ(material.shader().name(), c.expected);
    EXPECT_EQ(Shader::Exists(c.name), c.known);
    if (c.known) {
        EXPECT_TRUE(warnings.empty());
    } else {
        // Stops the test on a wrong count, because the next line indexes the first warning.
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find(c.name), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderLookup,
    ::testing::Values(ShaderCase{"Standard", true, "Standard"},
                      ShaderCase{"Oculus/Unlit Transparent Color", true, "Oculus/Unlit Transparent Color"},
                      ShaderCase{"Sprites/Default", true, "Sprites/Default"},
                      ShaderCase{"Custom/NoSuchShader", false, "Unlit/Color"},
                      ShaderCase{"", false, "Unlit/Color"}));

TEST(Shader, RegisteredShadersAreFoundAfterwards) {
    World world;
    const Shader* added = Shader::Register("Custom/Displace");
    EXPECT_EQ(Shader::Find("Custom/Displace"), added);
    // Registering the same name again gives back the first pointer rather than a second shader.
    EXPECT_EQ(Shader::Register("Custom/Displace"), added);
}

TEST(Material, OwnPropertiesWinOverGlobalsAndGlobalsBelongToTheWorld) {
    auto mask = std::make_shared<Texture2D>(2, 2);
    {
        // The inner scope ends this World before the next one is created, so the reads after it
        // show whether the globals went with it.
        World world;
        Material material{std::string("Standard")};
        EXPECT_EQ(material.color(), Color::white);
        Shader::SetGlobalFloat("_CamOrthoSize", 7.0f);
        Shader::SetGlobalTexture("_FogCube", mask);
        EXPECT_FLOAT_EQ(material.GetFloat("_CamOrthoSize"), 7.0f);
        EXPECT_EQ(material.GetTexture("_FogCube"), mask);
        // From here the material has its own value: it reads 2 while the global stays 7.
        material.SetFloat("_CamOrthoSize", 2.0f);
        EXPECT_FLOAT_EQ(material.GetFloat("_CamOrthoSize"), 2.0f);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CamOrthoSize"), 7.0f);
    }
    World next;
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_CamOrthoSize"), 0.0f);
    EXPECT_EQ(Shader::GetGlobalTexture("_FogCube"), nullptr);
}

TEST(Renderer, MaterialGivesAnOwnCopyAndSharedMaterialDoesNot) {
    World world;
    auto shared = std::make_shared<Material>(std::string("Standard"));
    auto* first = GameObject::Create("a")->AddComponent<SkinnedMeshRenderer>();
    auto* second = GameObject::Create("b")->AddComponent<MeshRenderer>();
    first->SetSharedMaterials({shared, shared});
    second->SetSharedMaterial(shared);
    // Asking for material() gives slot 0 its own copy, so the red tint reaches neither the shared
    // material nor slot 1, although both slots began with the same pointer.
    first->material()->SetColor(Color::red);
    EXPECT_EQ(shared->color(), Color::white);
    EXPECT_EQ(first->materials()[1]->color(), Color::white);
    EXPECT_NE(first->materials()[1], shared);
    auto frozen = std::make_shared<Material>(std::string("Standard"));
    // Materials passed in are stored as they are: the shared getter returns the same pointer, with
    // no copy made.
    first->SetMaterials({frozen, frozen});
    EXPECT_EQ(first->sharedMaterials()[0], frozen);
    EXPECT_EQ(second->sharedMaterial(), shared);
}

TEST(Renderer, WorldBoundsFollowTheTransform) {
    World world;
    GameObject* object = GameObject::Create("box");
    auto* renderer = object->AddComponent<MeshRenderer>();
    // Half of size 2 is an extent of 1. The x scale of 2 makes it 2, and the position moves the
    // centre from (0, 1, 0) to (10, 1, 0).
    renderer->SetLocalBounds(Bounds::FromCenterSize({0, 1, 0}, {2, 2, 2}));
    object->transform().SetPosition({10, 0, 0});
    object->transform().SetLocalScale({2, 1, 1});
    const Bounds world_bounds = renderer->bounds();
    EXPECT_NEAR(world_bounds.center.x, 10.0f, 1e-5f);
    EXPECT_NEAR(world_bounds.center.y, 1.0f, 1e-5f);
    EXPECT_NEAR(world_bounds.extents.x, 2.0f, 1e-5f);
}

TEST(Lightmaps, RendererPlacementAndSceneLightmapsKeepTheirValues) {
    World world;
    auto* renderer = GameObject::Create("lit")->AddComponent<MeshRenderer>();
    EXPECT_EQ(renderer->lightmapIndex(), -1);
    // The index is kept as given, even though no lightmaps have been set in this World yet.
    renderer->SetLightmapIndex(3);
    renderer->SetLightmapScaleOffset({0.5f, 0.5f, 0.25f, 0.0f});
    EXPECT_EQ(renderer->lightmapIndex(), 3);
    EXPECT_EQ(renderer->lightmapScaleOffset(), Vector4(0.5f, 0.5f, 0.25f, 0.0f));
    auto map = std::make_shared<Texture2D>(4, 4);
    LightmapSettings::SetLightmaps({{map, nullptr}, {map, nullptr}});
    ASSERT_EQ(LightmapSettings::lightmaps().size(), 2u);
    EXPECT_EQ(LightmapSettings::lightmaps()[1].lightmapColor, map);
}

}  // namespace
}  // namespace engine
