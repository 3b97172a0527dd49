/*
 * Checks tweens by the value they write to their target at given frames. Slide moves an object's x
 * from 0 to 1, so x reads directly as the progress of the tween, and Expect steps to each listed
 * frame and compares x and whether the tween is still enabled. Frames are 0.1 s long and a tween
 * starts in the first frame it sees, so frame n lies (n - 1) * 0.1 s after the start. Later tests
 * cover Begin, which readies a tween on any object, and Sample, which applies a factor with no
 * time passing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Quaternions.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenAlpha.h"
#include "engine/tween/TweenColor.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr float kFrame = 0.1f;

// A position tween from x 0 to x 1 on a fresh object, so x reads the sampled value.
struct Slide {
    World world;
    GameObject* object = GameObject::Create("slide");
    TweenPosition* tween = object->AddComponent<TweenPosition>();
    Slide() { tween->to = Vector3(1, 0, 0); }
    float x() const { return object->transform().localPosition().x; }
    // Steps to frame `frame` (the first frame is 1; the tween starts in it).
    void StepTo(int frame) {
        while (static_cast<int>(Time::frameCount()) < frame) world.Step(kFrame);
    }
};

// `playing` is compared with the enabled state of the tween, which turns itself off when it
// finishes.
struct Sample {
    int frame;
    float x;
    bool playing;
};

// Samples must be in rising frame order: StepTo cannot go back, and for a frame already reached it
// steps nothing and the present state is checked.
void Expect(Slide& slide, const std::vector<Sample>& samples) {
    for (const Sample& s : samples) {
        slide.StepTo(s.frame);
        SCOPED_TRACE(s.frame);
        EXPECT_NEAR(slide.x(), s.x, 1e-4f);
        EXPECT_EQ(slide.tween->enabled(), s.playing);
    }
}

TEST(Tween, OnceWaitsOutItsDelayThenFinishesExactlyAtItsEnd) {
    Slide slide;
    slide.tween->delay = 0.5f;
    int finished = 0;
    slide.tween->onFinished.AddListener([&] { ++finished; });
    // Started in frame 1 (t 0.1): moves from t 0.6 and arrives at t 1.6.
    Expect(slide, {{1, 0, true}, {6, 0, true}, {7, 0.1f, true}, {11, 0.5f, true}, {15, 0.9f, true}, {17, 1, false}});
    EXPECT_EQ(finished, 1);
    // Further frames must not raise the finished event again.
    slide.StepTo(20);
    EXPECT_EQ(finished, 1);
}

TEST(Tween, StylesLoopAndPingPong) {
    struct Case {
        UITweener::Style style;
        std::vector<Sample> samples;
    };
    // Frame 14 is 1.3 s in: Loop wraps to 0.3, while PingPong is on its way back at 1 - 0.3 = 0.7.
    // At frame 24 (2.3 s) PingPong moves forward again at 0.3. Neither style ends, so the tween
    // stays enabled.
    const std::vector<Case> cases = {
        {UITweener::Style::Loop, {{4, 0.3f, true}, {14, 0.3f, true}, {19, 0.8f, true}, {21, 0.0f, true}}},
        {UITweener::Style::PingPong, {{4, 0.3f, true}, {14, 0.7f, true}, {19, 0.2f, true}, {24, 0.3f, true}, {30, 0.9f, true}}},
    };
    for (const Case& c : cases) {
        Slide slide;
        slide.tween->style = c.style;
        Expect(slide, c.samples);
    }
}

TEST(Tween, CurveShapesTheFactor) {
    Slide slide;
    slide.tween->curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
    slide.tween->duration = 2.0f;
    slide.StepTo(6);  // half a second in: factor 0.25
    EXPECT_NEAR(slide.x(), AnimationCurve::EaseInOut(0, 0, 1, 1).Evaluate(0.25f), 1e-4f);
    // A straight line would give 0.25 here, so this shows that the curve was applied.
    EXPECT_LT(slide.x(), 0.2f);
}

TEST(Tween, IgnoreTimeScaleRunsWhileTheGameIsFrozen) {
    struct Case {
        bool ignoreTimeScale;
        float timeScale;
        float expected;  // after one second of frames
    };
    // Ignoring the scale gives the full distance in one second; obeying it gives the distance
    // times the scale, so 0 when frozen and 0.5 at half speed.
    const Case cases[] = {{true, 0.0f, 1.0f}, {false, 0.0f, 0.0f}, {false, 0.5f, 0.5f}, {true, 0.5f, 1.0f}};
    for (const Case& c : cases) {
        Slide slide;
        slide.tween->duration = 1.0f;
        slide.tween->ignoreTimeScale = c.ignoreTimeScale;
        Time::SetTimeScale(c.timeScale);
        slide.StepTo(11);
        EXPECT_NEAR(slide.x(), c.expected, 1e-4f) << c.ignoreTimeScale << " " << c.timeScale;
    }
}

TEST(Tween, NegativeDelayStartsPartWayThrough) {
    Slide slide;
    slide.tween->style = UITweener::Style::PingPong;
    slide.tween->delay = -0.3f;
    // The first frame already shows 0.3, as if the tween had begun 0.3 s earlier.
    Expect(slide, {{1, 0.3f, true}, {3, 0.5f, true}});
}

TEST(Tween, ReversePlayResetAndTimeSpentDisabled) {
    Slide slide;
    slide.tween->duration = 0.5f;
    slide.StepTo(10);
    ASSERT_FALSE(slide.tween->enabled());
    slide.tween->PlayReverse();
    // Frame 10 is the present frame, so nothing is stepped: the tween is enabled again but x is
    // still 1. Two frames later 0.2 s of 0.5 s have run, and x is 1 - 0.4 = 0.6.
    Expect(slide, {{10, 1.0f, true}, {12, 0.6f, true}});
    slide.tween->SetEnabled(false);
    slide.StepTo(30);
    slide.tween->SetEnabled(true);  // time spent off does not count
    // Goes on from 0.6, not from where 30 frames would have taken it: one frame moves it by 0.1 /
    // 0.5 = 0.2, to 0.4.
    Expect(slide, {{31, 0.4f, true}, {35, 0.0f, false}});
    slide.tween->ResetToBeginning();  // reverse: back to 1
    EXPECT_NEAR(slide.x(), 1.0f, 1e-4f);
    slide.tween->PlayForward();
    // After PlayForward the beginning is x 0 again. The new delay then holds x there up to frame
    // 38, 0.2 s after the start in frame 36, and frame 39 shows the first move.
    slide.tween->ResetToBeginning();
    slide.tween->delay = 0.2f;
    Expect(slide, {{36, 0.0f, true}, {38, 0.0f, true}, {39, 0.2f, true}});
}

TEST(Tween, BeginReadiesATweenFromThePresentValue) {
    struct Case {
        float duration;
        float x;  // after 3 frames: 0.2 s since the tween started in the first
        bool playing;
    };
    // From the present x of 1 to 5, 0.2 s of a 1 s tween gives 1 + 4 * 0.2 = 1.8. A zero or
    // negative duration lands on the target and finishes.
    const Case cases[] = {{1.0f, 1.0f + 4.0f * 0.2f, true}, {0.0f, 5.0f, false}, {-1.0f, 5.0f, false}};
    for (const Case& c : cases) {
        World world;
        GameObject* object = GameObject::Create("o");
        object->transform().SetLocalPosition(Vector3(1, 0, 0));
        auto* tween = TweenPosition::Begin(*object, c.duration, Vector3(5, 0, 0));
        EXPECT_EQ(object->GetComponent<TweenPosition>(), tween);
        for (int i = 0; i < 3; ++i) world.Step(kFrame);
        EXPECT_NEAR(object->transform().localPosition().x, c.x, 1e-4f) << c.duration;
        EXPECT_EQ(tween->enabled(), c.playing);
    }
}

TEST(Tween, AlphaColourScaleAndRotationTweens) {
    World world;
    GameObject* panel = GameObject::Create("panel");
    auto* group = panel->AddComponent<CanvasGroup>();
    auto* image = GameObject::Create("image")->AddComponent<Image>();
    // The panel has a CanvasGroup, so its alpha is what this tween fades, from 1 to 0.
    TweenAlpha::Begin(*panel, 1.0f, 0.0f);
    TweenAlpha::Begin(image->gameObject(), 1.0f, 0.5f);
    TweenColor::Begin(image->gameObject(), 1.0f, Color::black);
    TweenScale::Begin(*panel, 1.0f, Vector3(3.0f));
    auto* spin = TweenRotation::Begin(*panel, 1.0f, Vector3(0, 0, 360));
    // The tweens start in the first step, so the five after it make 0.5 s.
    for (int i = 0; i < 6; ++i) world.Step(kFrame);  // half way
    EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(image->color().r, 0.5f, 1e-4f);
    EXPECT_NEAR(panel->transform().localScale().x, 2.0f, 1e-4f);
    // Euler angles turn the long way: half of 360 is a half turn.
    EXPECT_NEAR(Quat::Angle(panel->transform().localRotation(), Quat::Euler(0, 0, 180)), 0.0f, 1e-2f);
    // As orientations, 0 and 360 degrees are the same, so blending quaternions stays at the
    // identity where Euler angles gave a half turn.
    spin->quaternionLerp = true;
    spin->Sample(0.5f, false);
    EXPECT_NEAR(Quat::Angle(panel->transform().localRotation(), Quaternion(1, 0, 0, 0)), 0.0f, 1e-2f);
}

TEST(Tween, AlphaOfAGraphicWithoutAGroup) {
    World world;
    auto* image = GameObject::Create("image")->AddComponent<Image>();
    auto* fade = image->gameObject().AddComponent<TweenAlpha>();
    fade->from = 1.0f;
    fade->to = 0.0f;
    // Without a CanvasGroup the tween fades the image itself: a quarter of the way from 1 to 0 is
    // 0.75.
    fade->Sample(0.25f, false);
    EXPECT_NEAR(image->alpha(), 0.75f, 1e-4f);
}

TEST(Tween, ResetBeforeStartTakesThePresentValueAsBothEnds) {
    World world;
    GameObject* object = GameObject::Create("o");
    object->transform().SetLocalScale(Vector3(2.0f));
    auto* grow = object->AddComponent<TweenScale>();
    // Called before any frame has run, so the scale is still the 2 set above, and both ends take
    // it.
    grow->Reset();
    EXPECT_EQ(grow->from, Vector3(2.0f));
    EXPECT_EQ(grow->to, Vector3(2.0f));
}

}  // namespace
}  // namespace engine
