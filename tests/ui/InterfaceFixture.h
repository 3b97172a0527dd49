#pragma once

#include <gtest/gtest.h>

#include "content/RigHud.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/HubFixture.h"
#include "ui/AdButton.h"
#include "ui/GUIManager.h"
#include "ui/Leaderboard.h"

namespace uitest {

constexpr float kFrame = 0.02f;

// A level scene with the real interface and a recording rig that wears the head-locked display.
class InterfaceTest : public hubtest::HubTest {
protected:
    void LoadScene(hubtest::SceneSetup setup = {}) {
        Load(setup);
        RigHud::Build(Rig(), Rig().camera->gameObject());
        Frames(1);
    }

    GUIManager& Gui() const { return *game->guiManager; }

    // Steps whole frames of kFrame until `seconds` have passed.
    void Seconds(float seconds) {
        for (float left = seconds; left > 1e-4f; left -= kFrame) world.Step(kFrame);
    }

    static bool Active(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }
    template <class T>
    static bool Active(const engine::Ref<T>& component) {
        return component && component->gameObject().activeSelf();
    }

    // The screens of `screens` that are active, by number.
    static std::vector<int> ActiveScreens(const std::vector<engine::Ref<engine::GameObject>>& screens) {
        std::vector<int> active;
        for (std::size_t i = 0; i < screens.size(); ++i) {
            if (Active(screens[i])) active.push_back(static_cast<int>(i));
        }
        return active;
    }

    // The hit images that are lit, by position.
    std::vector<int> LitHitImages() const {
        std::vector<int> lit;
        for (std::size_t i = 0; i < Rig().hudHitImages.size(); ++i) {
            if (Active(Rig().hudHitImages[i])) lit.push_back(static_cast<int>(i));
        }
        return lit;
    }
    bool OverlayShown() const { return Active(Rig().hudImageCanvasGroup); }
};

}  // namespace uitest
