/*
 * Draws two boxes side by side, a red one with light, texture and fog and a plain green one, then
 * checks one pixel of each and the number of errors logged. The first test uses the backend the
 * fixture provides, the second swaps in one started from text that is no shader. The log capture
 * must exist before either draws, or an error raised while shaders build would go uncounted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "tests/engine/opengl/OffscreenFixture.h"
#include "tests/engine/platform/TestSupport.h"

namespace engine {
namespace {

using test::Near;

// A lit, textured box in fog: every feature of the scene shader at once, beside a flat one.
class ShaderFallback : public test::OffscreenFixture {
protected:
    void BuildScene() {
        GameObject::Create("Sun")->AddComponent<Light>();
        RenderSettings::Current().fog = true;
        RenderSettings::Current().fogEndDistance = 100.0f;
        // All four texels are white, so the box is textured without a change to its expected red.
        auto texture = std::make_shared<Texture2D>(2, 2);
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 2; ++x) texture->SetPixel(x, y, Color::white);
        }
        auto material = Paint(Color::red, "Standard");
        material->SetMainTexture(texture);
        Shape(Vector3(-0.6f, 0.0f, 3.0f), Mesh::Box(Vector3(1.0f)), material);
        Shape(Vector3(0.6f, 0.0f, 3.0f), Mesh::Box(Vector3(1.0f)), Paint(Color::green));
    }

    static long Errors(const test::LogCapture& log) {
        return std::count_if(log.messages().begin(), log.messages().end(),
                             [](const LogMessage& message) { return message.type == LogType::Error; });
    }
};

TEST_F(ShaderFallback, TheEnginesSceneShaderBuildsEveryVariantItDraws) {
    test::LogCapture log;
    BuildScene();
    // Light and fog may change the shade of the red box, so only a minimum of red is asked for,
    // while the plain box must stay close to its green.
    EXPECT_GT(Drawn(kWidth / 2 - 8, kHeight / 2).r, 0.3f);
    EXPECT_TRUE(Near(Drawn(kWidth / 2 + 8, kHeight / 2), Color::green, 0.1f));
    EXPECT_EQ(Errors(log), 0);
}

TEST_F(ShaderFallback, AShaderThatDoesNotCompileIsReportedOnceAndThePlainOneDrawsInstead) {
    test::LogCapture log;
    OpenGLStart start = OpenGLRenderer::StartOffscreen(false, "this is not a shader");
    ASSERT_TRUE(start.backend) << start.error;
    world.GetSystem<RenderSystem>().SetBackend(std::move(start.backend));
    BuildScene();
    // Drawing over several frames shows that the report is not repeated: a second one would push
    // the error count below past 1.
    for (int frame = 0; frame < 3; ++frame) {
        // The plain shader: the material's colour, unlit and unfogged.
        EXPECT_TRUE(Near(Drawn(kWidth / 2 - 8, kHeight / 2), Color::red));
        EXPECT_TRUE(Near(Drawn(kWidth / 2 + 8, kHeight / 2), Color::green));
    }
    ASSERT_EQ(Errors(log), 1);
    // The assertion above guarantees that one error exists, so the iterator found here can be
    // dereferenced.
    const auto report = std::find_if(log.messages().begin(), log.messages().end(),
                                     [](const LogMessage& message) { return message.type == LogType::Error; });
    EXPECT_NE(report->text.find("did not compile"), std::string::npos) << report->text;
    EXPECT_GT(report->text.size(), report->text.find('\n') + 1) << "the compiler's output follows: " << report->text;
}

}  // namespace
}  // namespace engine
