/*
 * Checks two frame rate readouts by stepping a world with fixed frame times and reading the text
 * they write. One counts frames over windows of a quarter second of game time; the other smooths
 * the unscaled frame time, so it goes on while the game is frozen.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "ui/FPSDisplay.h"
#include "ui/FPSViewer.h"

namespace {

template <class Display>
struct Readout {
    engine::Text* text;
    Display* display;
};

template <class Display>
Readout<Display> Place() {
    engine::GameObject* object = engine::GameObject::Create("Readout");
    // The readout is handed no text, so the Text has to be on the same object for it to write to.
    auto* text = object->AddComponent<engine::Text>();
    return {text, object->AddComponent<Display>()};
}

void Frames(engine::World& world, int count, float frameTime) {
    for (int i = 0; i < count; ++i) world.Step(frameTime);
}

TEST(FPSViewer, ShowsTheRateOfEachQuarterSecondAsTwoDigits) {
    struct Case {
        float frameTime;
        int frames;
        const char* shown;
    };
    // Each count is the first to pass the window: 7 frames of 1/30 s make 0.233 s, 8 make 0.267 s.
    // The same holds for 13 at 50, 3 at 9 and 38 at 150 frames a second.
    const Case cases[] = {
        {1.0f / 30.0f, 8, "30"},    // the eighth frame passes 0.25 s
        {1.0f / 50.0f, 13, "50"},
        {1.0f / 9.0f, 3, "09"},     // one digit still shows two
        {1.0f / 150.0f, 38, "99"},  // above 99 shows 99
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        engine::World world;
        const auto [text, viewer] = Place<FPSViewer>();
        Frames(world, c.frames - 1, c.frameTime);
        EXPECT_EQ(text->text(), "") << "the first window is not full yet";
        Frames(world, 1, c.frameTime);
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(viewer->m_frameCount, 0);
        EXPECT_NEAR(viewer->m_time, c.frames * c.frameTime - 0.25f, 1e-4f) << "the overshoot is carried";
    }
    EXPECT_EQ(FPSViewer::FpsNumbers()[0], "00");
    EXPECT_EQ(FPSViewer::FpsNumbers()[99], "99");
}

TEST(FrameRateDisplays, AFrozenGameStopsTheWindowedRateButNotTheSmoothedOne) {
    engine::World world;
    const auto [viewerText, viewer] = Place<FPSViewer>();
    const auto [displayText, display] = Place<FPSDisplay>();
    Frames(world, 20, 1.0f / 60.0f);
    EXPECT_EQ(viewerText->text(), "60");
    const float windowTime = viewer->m_time;
    engine::Time::SetTimeScale(0.0f);
    // These 4 s give the smoothed rate time to move from 60 to 30.
    Frames(world, 120, 1.0f / 30.0f);
    EXPECT_EQ(viewerText->text(), "60");
    EXPECT_EQ(viewer->m_time, windowTime) << "the window never fills";
    EXPECT_EQ(displayText->text(), "30") << "unscaled time goes on";
}

TEST(FPSDisplay, SettlesAtTheSteadyRateFromFarTooHigh) {
    engine::World world;
    const auto [text, display] = Place<FPSDisplay>();
    Frames(world, 1, 1.0f / 60.0f);
    // The smoothed frame time starts far below the real one, and the rate is its inverse, so it
    // reads high until the average catches up.
    EXPECT_GT(std::stoi(text->text()), 500) << "the first frames read far too high";
    Frames(world, 200, 1.0f / 60.0f);
    const int shown = std::stoi(text->text());
    // The average only comes close to 1/60 s, so the whole number shown may be one lower.
    EXPECT_TRUE(shown == 60 || shown == 59) << shown;
    EXPECT_NEAR(display->deltaTime, 1.0f / 60.0f, 1e-5f);
}

}  // namespace
