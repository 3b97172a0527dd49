/*
 * Checks how timed presses of the Escape key are decoded into short presses and double taps, and
 * what a short press leads to. The fixture puts the decoder into a scripted input world, with the
 * headset device loaded or not. Tests queue key events at frame offsets first and then step the
 * world 0.02 s at a time. One group calls the decoder by hand and compares what it returns, while
 * the others let the component run and look at its event or at the quit requests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/HomeKey.h"
#include "engine/core/GameObject.h"
#include "engine/input/KeyCode.h"
#include "engine/sdk/controllers/HeadsetManager.h"
#include "engine/time/Time.h"
#include "engine/xr/ScriptedTrackingSource.h"
#include "engine/xr/XRSettings.h"
#include "tests/engine/input/ScriptedInputWorld.h"
#include "ui/QuitToOculusHome.h"

namespace {

using Action = QuitToOculusHome::BackButtonAction;

constexpr float kFrame = 0.02f;

// A world whose back key follows a script, with the other headset family's display present or not.
class BackKey : public ::testing::Test {
protected:
    explicit BackKey(bool headset = true) {
        engine::XRSettings::SetTrackingSource(tracking);
        if (headset) {
            engine::XRSettings::LoadDeviceByName("oculus");
            // This frame passes before the decoder exists and before first is read, so it shifts
            // none of the scripted offsets.
            scene.world.Step(kFrame);
        }
        decoder = engine::GameObject::Create("BackKey")->AddComponent<QuitToOculusHome>();
        decoder->BackButtonPressed.Subscribe(this, [this](const void*, const engine::EmptyEventArgs&) {
            shortPresses.push_back(engine::Time::frameCount());
        });
        // Each step moves on to a new frame, so At(0) names the first frame that a test steps
        // itself.
        first = engine::Time::frameCount() + 1;
    }
    // The members are destroyed after this body, so the decoder's world is still alive when the
    // subscription ends.
    ~BackKey() override { decoder->BackButtonPressed.Unsubscribe(this); }

    // Frame numbers from the next one on.
    std::uint64_t At(int offset) const { return first + static_cast<std::uint64_t>(offset); }

    engine::test::ScriptedInputWorld scene;
    std::shared_ptr<engine::ScriptedTrackingSource> tracking = std::make_shared<engine::ScriptedTrackingSource>();
    QuitToOculusHome* decoder = nullptr;
    std::uint64_t first = 0;
    std::vector<std::uint64_t> shortPresses;
};

struct PressScript {
    const char* name;
    std::vector<std::pair<int, bool>> key;  // frame offset (0.02 s apart), down or up
    std::vector<std::pair<int, Action>> decoded;
};

class BackKeyScripts : public BackKey, public ::testing::WithParamInterface<PressScript> {};

// The decoder stepped by hand, one call a frame, with the component itself switched off.
TEST_P(BackKeyScripts, DecodeAsTimedPresses) {
    decoder->SetEnabled(false);
    for (const auto& [offset, down] : GetParam().key) {
        if (down) {
            scene.script->KeyDown(At(offset), engine::KeyCode::Escape);
        } else {
            scene.script->KeyUp(At(offset), engine::KeyCode::Escape);
        }
    }
    std::vector<std::pair<int, Action>> decoded;
    for (int offset = 0; offset < 60; ++offset) {
        scene.world.Step(kFrame);
        const Action action = decoder->HandleBackButtonState();
        if (action != Action::NONE) decoded.emplace_back(offset, action);
    }
    EXPECT_EQ(decoded, GetParam().decoded);
}

// At 0.02 s a frame, a release at offset 20 comes 0.4 s after the press and is decoded at once.
// After a release at offset 5 the answer waits: offset 12 is 0.24 s after the press and offset 13
// is 0.26 s, the first one past a quarter second. Two taps give one action, at the second release,
// and no short press besides. Fifty frames down make 1 s, which gives no action.
INSTANTIATE_TEST_SUITE_P(
    Presses, BackKeyScripts,
    ::testing::Values(
        PressScript{"ReleasedAfterFourTenthsIsAShortPress", {{0, true}, {20, false}}, {{20, Action::SHORT_PRESS}}},
        PressScript{"AQuickTapIsAShortPressAQuarterSecondOn", {{0, true}, {5, false}}, {{13, Action::SHORT_PRESS}}},
        PressScript{"TwoTapsWithinAFifthAreADoubleTap",
                    {{0, true}, {2, false}, {4, true}, {6, false}},
                    {{6, Action::DOUBLE_TAP}}},
        PressScript{"HeldForASecondIsNothing", {{0, true}, {50, false}}, {}}),
    [](const ::testing::TestParamInfo<PressScript>& info) { return std::string(info.param.name); });

TEST_F(BackKey, AShortPressRaisesTheEventOnce) {
    scene.script->KeyDown(At(0), engine::KeyCode::Escape);
    scene.script->KeyUp(At(20), engine::KeyCode::Escape);
    for (int frame = 0; frame < 60; ++frame) scene.world.Step(kFrame);
    EXPECT_EQ(shortPresses, std::vector<std::uint64_t>{At(20)});
}

// The first 30 steps cover offsets 0 to 29, so the press at offset 30 falls on the first step of
// the second batch, and its release 0.4 s later falls inside that batch too.
TEST_F(BackKey, InTheLobbyAShortPressOffersTheHeadsetSystemsQuitConfirmation) {
    HomeKey::Build();
    scene.script->KeyDown(At(0), engine::KeyCode::Escape);
    scene.script->KeyUp(At(2), engine::KeyCode::Escape);
    scene.script->KeyDown(At(4), engine::KeyCode::Escape);
    scene.script->KeyUp(At(6), engine::KeyCode::Escape);
    for (int frame = 0; frame < 30; ++frame) scene.world.Step(kFrame);
    EXPECT_EQ(engine::sdk::HeadsetManager::confirmQuitRequests(), 0) << "a double tap offers nothing";
    scene.script->KeyDown(At(30), engine::KeyCode::Escape);
    scene.script->KeyUp(At(50), engine::KeyCode::Escape);
    for (int frame = 0; frame < 30; ++frame) scene.world.Step(kFrame);
    EXPECT_EQ(engine::sdk::HeadsetManager::confirmQuitRequests(), 1);
}

class BackKeyWithoutHeadset : public BackKey {
protected:
    BackKeyWithoutHeadset() : BackKey(false) {}
};

TEST_F(BackKeyWithoutHeadset, DecodesNothing) {
    EXPECT_FALSE(decoder->enabled());
    scene.script->KeyDown(At(0), engine::KeyCode::Escape);
    scene.script->KeyUp(At(20), engine::KeyCode::Escape);
    for (int frame = 0; frame < 60; ++frame) scene.world.Step(kFrame);
    EXPECT_TRUE(shortPresses.empty());
}

}  // namespace
