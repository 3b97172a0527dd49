/*
 * Builds one overlay canvas with a title and three buttons, each button calling its own handler on
 * the StartScreen component of the same panel. The finished screen is stored in the game, and the
 * panel is then switched off, so its content exists before it is first shown.
 */
#include "content/StartPanel.h"

#include "content/UiNodes.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/Game.h"
#include "ui/StartScreen.h"

void StartPanel::Build(Game& game) {
    engine::GameObject* panel = engine::GameObject::Create("StartScreen");
    panel->AddComponent<engine::Canvas>()->SetRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    panel->AddComponent<engine::GraphicRaycaster>();
    auto* screen = panel->AddComponent<StartScreen>();
    UiNodes::Label("Title", *panel, engine::Vector3(0.0f, 200.0f, 0.0f), "How do you play?", 48);
    struct Choice {
        const char* name;
        const char* text;
        void (StartScreen::*click)();
        float x;
    };
    for (const Choice& choice : {Choice{MobileButton, "Touch screen", &StartScreen::Mobile_Click, -400.0f},
                                 Choice{MagicWindowButton, "Magic window", &StartScreen::MagicWindow_Click, 0.0f},
                                 Choice{CardboardButton, "Cardboard", &StartScreen::Cardboard_Click, 400.0f}}) {
        engine::Button* button = UiNodes::ButtonNode(choice.name, *panel, engine::Vector3(choice.x, 0.0f, 0.0f), choice.text);
        // The member pointer is copied into the capture because `choice` refers to an element of a
        // temporary list that is gone after the loop, while the click comes much later.
        button->onClick.AddListener(*screen, [screen, click = choice.click] { (screen->*click)(); });
    }
    game._startScreen = screen;
    panel->SetActive(false);
}
