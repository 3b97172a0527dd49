/*
 * Turns the end-of-level interface into lines of text. Settle steps the world until the interface
 * is quiet or the time limit is reached, then passes the GUI manager to Read, which chooses a
 * reader by the current screen's index and adds the leaderboard. Captions are looked up by node
 * name under the panel, while values come from references the GUI manager holds. A missing label
 * or value becomes an empty string, so its line still appears.
 */
#include "apps/snowfight/ResultScreen.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/Game.h"
#include "ui/GUIManager.h"
#include "ui/Leaderboard.h"
#include "ui/LeaderboardEntry.h"
#include "ui/LevelMapItem.h"

namespace {

constexpr int kPostLevel = 4;
constexpr int kFail = 6;
// The post-level screen's rows, by the names of their label, amount and score.
constexpr const char* kRows[] = {"Time", "Accuracy", "Parcels", "Kids"};

std::string Shown(const engine::Ref<engine::Text>& text) { return text ? text->text() : std::string(); }

// The text of the label named `name` under `screen`; empty when there is none.
std::string Label(const engine::GameObject& screen, const std::string& name) {
    const engine::Transform* node = screen.transform().Find(name);
    const auto* text = node ? node->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
}

// Widths are minimums: a 4-byte label gets 16 spaces after it, while a longer one than 20 pushes
// the other columns right instead of being cut. The whole line stops at 255 bytes.
std::string Columns(const std::string& label, const std::string& amount, const std::string& score) {
    char line[256];
    std::snprintf(line, sizeof line, "  %-20s %-12s %8s", label.c_str(), amount.c_str(), score.c_str());
    return line;
}

// Always three stars: a count of 2 gives two filled and one hollow, and counts below 0 or above 3
// act as 0 and 3.
std::string Stars(int count) {
    std::string stars;
    for (int i = 0; i < 3; ++i) stars += i < count ? "\u2605" : "\u2606";
    return stars;
}

bool Showing(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

void ReadPostLevel(const GUIManager& gui, const engine::GameObject& screen, std::vector<std::string>& lines) {
    lines.push_back(Label(screen, "Title") + "  " + Label(screen, "LevelLabel") + " " + Shown(gui.postSelectedLevel));
    for (const char* row : kRows) {
        // Node names are built from the row name, so "Time" reads TimeLabel, TimeAmount and
        // TimeScore.
        lines.push_back(Columns(Label(screen, std::string(row) + "Label"), Label(screen, std::string(row) + "Amount"),
                                Label(screen, std::string(row) + "Score")));
    }
    lines.push_back(Columns(Label(screen, "TotalLabel"), "", Shown(gui.postLevelScore)));
    const int stars = gui.postLevelMapItem ? gui.postLevelMapItem->numberOfStars : 0;
    std::string starLine = "  " + Stars(stars);
    if (Showing(gui.postLevelNewHighScore)) starLine += "  " + Label(screen, "NewHighScore");
    lines.push_back(starLine);
    lines.push_back("  " + Label(screen, "ReachLabel") + " " + Shown(gui.postLevelReachScore));
    if (Showing(gui.postSantaLock)) {
        lines.push_back("  " + Label(screen, "SantaLockLabel") + " " + Shown(gui.postSantaStarAmount));
    }
}

void ReadLeaderboard(const GUIManager& gui, std::vector<std::string>& lines) {
    if (!gui.leaderboard) return;
    // The total heading is the fallback, taken whether or not it is showing itself.
    const engine::Ref<engine::GameObject> title = Showing(gui.levelScoreText) ? gui.levelScoreText : gui.totalScoreText;
    const auto* label = title ? title->GetComponent<engine::Text>() : nullptr;
    std::string heading = label ? label->text() : std::string();
    if (!Shown(gui.leaderboardLevelNumber).empty()) heading += "  " + Shown(gui.leaderboardLevelNumber);
    lines.push_back(heading);
    for (const LeaderboardEntry* row : Leaderboard::Rows(gui.leaderboard->_globalEntries)) {
        if (!row->Visible()) continue;
        char line[256];
        std::snprintf(line, sizeof line, "  %c %4s  %-24s %10s", row->IsLocalPlayer() ? '>' : ' ', Shown(row->_rank).c_str(),
                      Shown(row->_name).c_str(), Shown(row->_score).c_str());
        lines.push_back(line);
    }
}

}  // namespace

std::vector<std::string> ResultScreen::Settle(engine::World& world, float frameTime) {
    // The hub and its interface are fetched anew on each pass because a step may change them.
    // `frameTime` must be above zero for the limit to be reached; at 1/60 s it allows about 900
    // steps.
    for (float waited = 0.0f; waited < kMostSeconds; waited += frameTime) {
        const Game* game = Game::instance.get();
        const GUIManager* gui = game ? game->guiManager.get() : nullptr;
        if (!gui) return {};
        if (!gui->IsCountingUp() && !gui->IsRefreshingLeaderboard()) break;
        world.Step(frameTime);
    }
    const Game* game = Game::instance.get();
    return game && game->guiManager ? Read(*game->guiManager) : std::vector<std::string>();
}

std::vector<std::string> ResultScreen::Read(const GUIManager& gui) {
    std::vector<std::string> lines;
    const int screen = gui.currentIndex();
    // An index outside the list or an empty slot gives no lines, which also guards the dereference
    // below.
    if (screen < 0 || screen >= static_cast<int>(gui.uiStates.size()) || !gui.uiStates[static_cast<std::size_t>(screen)]) {
        return lines;
    }
    const engine::GameObject& panel = *gui.uiStates[static_cast<std::size_t>(screen)];
    if (screen == kPostLevel) {
        ReadPostLevel(gui, panel, lines);
    } else if (screen == kFail) {
        lines.push_back(Label(panel, "Title") + "  " + Label(panel, "LevelLabel") + " " + Shown(gui.failSelectedLevel));
    } else {
        // Other screens return here, before the leaderboard is read.
        return lines;
    }
    ReadLeaderboard(gui, lines);
    return lines;
}
