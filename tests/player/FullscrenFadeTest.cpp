/*
 * Tests the screen fade: the quad it draws, the shader it falls back to, how its colour moves over
 * time, and how a player rig drives it. MakeFade builds a camera with the fade from a template, so
 * its fields are set before it wakes; tests then start a fade coroutine, step the world by fixed
 * frames and read the colour or the recorded draw commands. The fade's own colour and the colour
 * currently shown are separate values, and many checks depend on that difference.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/time/Time.h"
#include "player/FullscrenFade.h"
#include "player/PlayerController.h"
#include "tests/game/HubFixture.h"

namespace {

using engine::Color;

// Fifty frames make one second at normal time scale; the frame counts in the fade table are worked
// out from this.
constexpr float kFrame = 0.02f;

// A rig with nothing but the base's fade operations.
class FadeRig : public PlayerController {};

// The fade on a camera, as the rig templates build it: fields set before it wakes.
class FadeTest : public ::testing::Test {
protected:
    FullscrenFade* MakeFade(Color fadeColor = Color::black, const std::string& shader = FullscrenFade::kShaderName) {
        // The builder lambda captures nothing and reads these statics instead, so it stays valid
        // even if it runs after this call has returned. Each call overwrites them and registers
        // the same name again, so a fade should be made before the next one is described.
        static std::string shaderName;
        static Color colour;
        shaderName = shader;
        colour = fadeColor;
        const engine::Template& prefab = engine::Resources::Register("Tests/FadeCamera", [](engine::GameObject& root) {
            root.AddComponent<engine::Camera>();
            auto* fade = root.AddComponent<FullscrenFade>();
            fade->shaderName = shaderName;
            fade->_fadeColor = colour;
        });
        return engine::Instantiate(prefab)->GetComponent<FullscrenFade>();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) world.Step(kFrame);
    }
    // Returns a reference to the render system's own list, so read it again after stepping instead
    // of keeping elements from an earlier frame.
    const std::vector<engine::GLDrawCommand>& Drawn() {
        return world.GetSystem<engine::RenderSystem>().immediate().commands();
    }

    engine::World world;
};

// Exact comparison of all four channels, meant for colours that were assigned or have reached an
// end point. Values partway along a curve need a tolerance instead.
bool Same(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST_F(FadeTest, StartsHiddenInItsColourAndDrawsOneScreenQuadOnlyWhileEnabled) {
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    FullscrenFade* fade = MakeFade(red);
    EXPECT_FALSE(fade->enabled());
    EXPECT_TRUE(Same(fade->color(), red));
    EXPECT_EQ(fade->material().shader().name(), FullscrenFade::kShaderName);
    Frames(1);
    EXPECT_TRUE(Drawn().empty());

    fade->SetColorToBlack();
    EXPECT_TRUE(Same(fade->_fadeColor, red)) << "blacking the screen keeps the fade's own colour";
    fade->EnableFade();
    Frames(1);
    ASSERT_EQ(Drawn().size(), 1u);
    const engine::GLDrawCommand& quad = Drawn().front();
    EXPECT_EQ(quad.mode, engine::GLMode::Quads);
    EXPECT_TRUE(quad.orthographic);
    ASSERT_EQ(quad.vertices.size(), 4u);
    // The corners run from 0 to 1 in both directions under an orthographic view, which covers the
    // whole screen. Their order goes around the edge; a crossed order would not form a full quad.
    const engine::Vector3 corners[] = {{0, 0, -12}, {0, 1, -12}, {1, 1, -12}, {1, 0, -12}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(quad.vertices[i].position, corners[i]) << i;
        EXPECT_TRUE(Same(quad.vertices[i].color, Color::black)) << i;
    }

    fade->DisableFade();
    Frames(1);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(FadeTest, AMissingShaderFadesWithTheBuiltInBlendingOneAndOneError) {
    // Must exist before MakeFade, because the missing shader is reported while the fade is being
    // created.
    hubtest::ErrorLog errors;
    FullscrenFade* fade = MakeFade(Color::black, "Nowhere/No Such Shader");
    EXPECT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(fade->material().shader().name(), FullscrenFade::kFallbackShaderName);
    // The fallback has to blend, or a partly faded colour would hide the scene completely.
    EXPECT_TRUE(fade->material().shader().transparent());
    fade->EnableFade();
    Frames(1);
    EXPECT_EQ(Drawn().size(), 1u);
}

// The game time reached is frames * 0.02 * timeScale. For InHalfAsFastAtHalfScale that is 25 *
// 0.02 * 0.5 = 0.25 of a 1 second fade, so the alpha has dropped from 1 to 0.75.
struct FadeCase {
    const char* name;
    bool fadeIn;
    float duration;
    float timeScale;
    int frames;
    float alpha;  // of the colour after that many frames
};

class FadeTimings : public FadeTest, public ::testing::WithParamInterface<FadeCase> {};

// Fading from red (alpha 1) toward clear, or back, on the default straight curves.
TEST_P(FadeTimings, FollowTheCurveInGameTime) {
    const FadeCase& c = GetParam();
    engine::Time::SetTimeScale(c.timeScale);
    FullscrenFade* fade = MakeFade(Color(1.0f, 0.0f, 0.0f, 1.0f));
    // The coroutine runs up to its first wait right here, so the rows with 0 frames can already
    // see the starting colour, or the final one when the duration is 0.
    fade->StartCoroutine(c.fadeIn ? fade->FadeIn(c.duration) : fade->FadeOut(c.duration));
    Frames(c.frames);
    EXPECT_NEAR(fade->color().a, c.alpha, 1e-4f);
    // The time scale is global and would slow or stop later tests. The check above does not end
    // the test when it fails, so this line is still reached.
    engine::Time::SetTimeScale(1.0f);
}

// The rows with 60 frames cover 1.2 seconds, past the end of their fades, so they would catch a
// colour that overshoots instead of stopping at its end value.
INSTANTIATE_TEST_SUITE_P(
    Fades, FadeTimings,
    ::testing::Values(FadeCase{"InShowsItsColourUntilTheFirstFrame", true, 1.0f, 1.0f, 0, 1.0f},
                      FadeCase{"InHalfway", true, 1.0f, 1.0f, 25, 0.5f},
                      FadeCase{"InEndsExactlyClear", true, 1.0f, 1.0f, 60, 0.0f},
                      FadeCase{"InOfNoDurationIsClearAtOnce", true, 0.0f, 1.0f, 0, 0.0f},
                      FadeCase{"InHoldsAtTimeScaleZero", true, 1.0f, 0.0f, 100, 1.0f},
                      FadeCase{"InHalfAsFastAtHalfScale", true, 1.0f, 0.5f, 25, 0.75f},
                      FadeCase{"OutStartsClear", false, 1.0f, 1.0f, 0, 0.0f},
                      FadeCase{"OutHalfway", false, 1.0f, 1.0f, 25, 0.5f},
                      FadeCase{"OutEndsExactlyAtItsColour", false, 0.7f, 1.0f, 60, 1.0f},
                      FadeCase{"OutHoldsAtTimeScaleZero", false, 1.0f, 0.0f, 100, 0.0f}),
    [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

TEST_F(FadeTest, ACurveBeyondZeroToOneIsLimitedInTheBlend) {
    FullscrenFade* fade = MakeFade(Color(0.0f, 0.0f, 1.0f, 1.0f));
    // Unlimited, a weight of 3 would push the alpha to 3, and -2 on the way in would also give 1 +
    // 2 = 3. Limited to 1 and 0, both curves give exactly the fade colour.
    fade->_fadeOutCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 3.0f);
    fade->_fadeInCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, -2.0f);
    fade->StartCoroutine(fade->FadeOut(1.0f));
    Frames(2);
    EXPECT_TRUE(Same(fade->color(), fade->_fadeColor));
    // Only 0.04 of 1 second has passed, so the first fade is still running and would keep writing
    // the colour during the second one.
    fade->StopAllCoroutines();
    fade->StartCoroutine(fade->FadeIn(1.0f));
    Frames(2);
    EXPECT_TRUE(Same(fade->color(), fade->_fadeColor));
}

TEST_F(FadeTest, TheRigBlacksTheViewFadesItInFromTheFadeColourAndDisablesIt) {
    const Color white(1.0f, 1.0f, 1.0f, 1.0f);
    FullscrenFade* fade = MakeFade(white);
    auto* rig = engine::GameObject::Create("Rig")->AddComponent<FadeRig>();
    rig->BlackScreen();
    EXPECT_FALSE(fade->enabled()) << "a rig without a fade does nothing";
    rig->_fade = fade;
    rig->BlackScreen();
    EXPECT_TRUE(fade->enabled());
    EXPECT_TRUE(Same(fade->color(), Color::black));
    rig->StartCoroutine(rig->FadeIn(0.7f));
    EXPECT_TRUE(Same(fade->color(), white)) << "the fade-in starts from the fade's colour, not the black shown";
    // 40 frames are 0.8 seconds, just past the 0.7 second fade. The end colour must be clear in
    // all four channels, not white with an alpha of 0.
    Frames(40);
    EXPECT_TRUE(Same(fade->color(), Color::clear));
    rig->DisableFade();
    EXPECT_FALSE(fade->enabled());
}

}  // namespace
