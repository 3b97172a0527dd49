/*
 * Pairs each button with a mode word for analytics and a play mode for the game, reports the
 * choice before starting it, then hides the chooser.
 */
#include "ui/StartScreen.h"

#include "game/Game.h"
#include "services/AnalyticsService.h"

void StartScreen::Mobile_Click() { Choose("mobile", GamePlayMode::Mobile); }
void StartScreen::MagicWindow_Click() { Choose("window", GamePlayMode::MagicWindow); }
void StartScreen::Cardboard_Click() { Choose("cardboard", GamePlayMode::Vr); }

void StartScreen::Choose(const char* modeText, GamePlayMode mode) {
    if (Game* game = Game::instance.get()) {
        const Tolvane::EventData data{{"mode", std::string(modeText)}};
        game->Analytics().Custom("play_mode", &data);
        game->StartGameInMode(mode);
    }
    // Outside the check, so the chooser closes even when no Game exists.
    gameObject().SetActive(false);
}
