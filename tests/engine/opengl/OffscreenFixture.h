/*
 * Gives rendering tests a world with an offscreen OpenGL renderer and a camera, and the means to
 * fill it and read it back. Shape and Paint put meshes with materials into the world, Drawn
 * advances it by one frame and returns a pixel, and Near compares that pixel with the expected
 * colour. The order matters: SetUp must have run before anything is drawn, and a change is visible
 * only after a further step.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/opengl/OpenGLRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine::test {

// A world drawn by the OpenGL renderer offscreen, with one camera at the origin looking along
// +z over a small screen.
class OffscreenFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 48;
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        Screen::SetResolution(kWidth, kHeight);
        OpenGLStart start = OpenGLRenderer::StartOffscreen();
        // Without a backend the start gives an error text instead; the fatal failure here makes
        // GoogleTest skip the test's body.
        ASSERT_TRUE(start.backend) << start.error;
        world.GetSystem<RenderSystem>().SetBackend(std::move(start.backend));
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        // Pixels that nothing covers have this colour, so tests compare with `sky` to show that
        // something is not drawn.
        camera->SetBackgroundColor(sky);
    }

    // The default shader ignores light, so the material's colour can be expected on the screen as
    // it is.
    static std::shared_ptr<Material> Paint(const Color& color, const char* shader = "Unlit/Color") {
        auto material = std::make_shared<Material>(std::string(shader));
        material->SetColor(color);
        return material;
    }

    GameObject& Shape(const Vector3& at, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material) {
        GameObject* object = GameObject::Create("Shape");
        object->transform().SetPosition(at);
        object->AddComponent<MeshRenderer>()->SetSharedMaterial(std::move(material));
        object->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
        return *object;
    }

    // The drawn colour at a pixel, rows from the top, after one more frame.
    Color Drawn(int x, int y) {
        // Each call moves time on by kFrame, 0.02 s, which tests of things that change with time
        // have to count in.
        world.Step(kFrame);
        return world.GetSystem<RenderSystem>().ReadScreen().GetPixel(x, y);
    }

    const Color sky{0.4f, 0.6f, 0.9f, 1.0f};
    World world;
    Camera* camera = nullptr;
};

// Colours compare by content: a software rasteriser and a GPU may round differently.
inline ::testing::AssertionResult Near(const Color& actual, const Color& expected, float tolerance = 0.03f) {
    // The largest difference of red, green and blue decides; alpha is not compared. The default
    // tolerance of 0.03 is between 7 and 8 steps of an 8-bit channel.
    const float worst = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                                  std::abs(actual.b - expected.b)});
    if (worst <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "drawn (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
                                         << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

}  // namespace engine::test
