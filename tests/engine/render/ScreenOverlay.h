#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"

namespace engine::test {

// Draws a quad over part of the view (0..1, origin bottom left) after the camera renders, the
// way the full-screen fade does.
class ScreenOverlay : public Component {
public:
    std::shared_ptr<Material> material = std::make_shared<Material>(std::string("Oculus/Unlit Transparent Color"));
    Vector2 from{0, 0};
    Vector2 to{1, 1};
    void OnPostRender() override {
        EXPECT_TRUE(material->SetPass(0));
        GL::PushMatrix();
        GL::LoadOrtho();
        GL::Begin(GL::QUADS);
        GL::Color(material->color());
        GL::Vertex3(from.x, from.y, -12.0f);
        GL::Vertex3(from.x, to.y, -12.0f);
        GL::Vertex3(to.x, to.y, -12.0f);
        GL::Vertex3(to.x, from.y, -12.0f);
        GL::End();
        GL::PopMatrix();
    }
};

}  // namespace engine::test
