/*
 * Checks the survival scene's checkpoint chooser, the panel and travel hint that move between
 * checkpoints, and the score and tip texts. LoadSurvival changes the unlocked count after the
 * scene is loaded and then plays the menu's entry again, so the chooser has to catch up with a
 * record that changed behind it. Most helpers read the chooser's buttons through Buttons().
 * Checkpoints count from 0 in the code, while the buttons show numbers from 1.
 */
#include <string>
#include <vector>

#include "InterfaceFixture.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/PointerEventData.h"
#include "game/Checkpoint.h"
#include "ui/CheckpointButton.h"
#include "ui/Localization.h"
#include "ui/PopulateCheckpoints.h"
#include "ui/SurvivalInfoText.h"

namespace uitest {
namespace {

class SurvivalPanelTest : public InterfaceTest {
protected:
    // A survival scene of `checkpoints` whose record then holds `unlocked` of them open (as after a
    // run's end), and the menu brought in again as the hub does.
    void LoadSurvival(int checkpoints, int unlocked) {
        LoadScene({.survival = true, .checkpoints = checkpoints});
        game->Data.unlockedCheckPoints = unlocked;
        Gui().StartCoroutine(Gui().TruckAnimEnter());
        Frames(1);
    }
    PopulateCheckpoints& Chooser() const { return *Gui().survivalUI->GetComponent<PopulateCheckpoints>(); }
    std::vector<CheckpointButton*> Buttons() const {
        // Child order is checkpoint order, so Buttons()[3] belongs to checkpoint 3 and shows 4.
        std::vector<CheckpointButton*> buttons;
        const engine::Transform& panel = Chooser().checkpointsPanel->transform();
        for (int i = 0; i < panel.childCount(); ++i) buttons.push_back(panel.GetChild(i)->GetComponent<CheckpointButton>());
        return buttons;
    }
    // The shown numbers of the buttons that can be pressed, and of those that show their lock.
    std::vector<std::string> Pressable() const {
        // Collected apart from the locks, so that a button which opens but keeps its lock on show
        // is caught.
        std::vector<std::string> shown;
        for (CheckpointButton* b : Buttons()) {
            if (b->GetComponent<engine::Button>()->interactable()) shown.push_back(b->levelNumberText->text());
        }
        return shown;
    }
    std::vector<std::string> Locked() const {
        std::vector<std::string> shown;
        for (CheckpointButton* b : Buttons()) {
            if (Active(b->lockObject)) shown.push_back(b->levelNumberText->text());
        }
        return shown;
    }
    std::string MarkedButton() const {
        // The marker is made a child of the button it marks, so its parent tells which one that
        // is. Without a parent, or with one that is no CheckpointButton, the answer is (none).
        const engine::Transform* parent = Chooser().checkpointMarker->transform().parent();
        const auto* button = parent ? parent->GetComponent<CheckpointButton>() : nullptr;
        return button ? button->levelNumberText->text() : "(none)";
    }
};

TEST_F(SurvivalPanelTest, UnlockedCheckpointsOpenTheRestShowTheirLock) {
    LoadSurvival(6, 2);
    ASSERT_EQ(Buttons().size(), 6u);
    EXPECT_EQ(Pressable(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Locked(), (std::vector<std::string>{"3", "4", "5", "6"}));
    EXPECT_EQ(MarkedButton(), "1");

    // The record and the current checkpoint change without a reload, and UpdatePositions must
    // refresh the six existing buttons and move the marker. Checkpoint 2 is the button that shows
    // 3.
    game->Data.unlockedCheckPoints = 3;
    game->currentCheckpoint = 2;
    Chooser().UpdatePositions();
    EXPECT_EQ(Buttons().size(), 6u) << "nothing new is made";
    EXPECT_EQ(Pressable(), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(MarkedButton(), "3");
    EXPECT_EQ(Chooser().checkpointMarker->transform().localPosition(), engine::Vector3(0.0f));
}

TEST_F(SurvivalPanelTest, AButtonMovesThePlayerAndThePanelToItsCheckpoint) {
    LoadSurvival(6, 6);
    Buttons()[3]->GoToCheckPoint();
    // The move is given 2.5 seconds to finish before the positions are compared.
    Seconds(2.5f);
    EXPECT_EQ(game->currentCheckpoint, 3);
    EXPECT_EQ(Gui().survivalUI->transform().position(), game->checkpoints->GetChild(3)->position());
    EXPECT_EQ(MarkedButton(), "4");
}

TEST_F(SurvivalPanelTest, ABadCheckpointLeavesThePanelWhereItStands) {
    LoadSurvival(3, 1);
    Gui().UpdateSurvivalUIPosition(1);
    const engine::Vector3 before = Gui().survivalUI->transform().position();
    hubtest::LogLines warnings(engine::LogType::Warning);
    // With three checkpoints the valid indices are 0 to 2, so -1 and 3 lie just outside either
    // end. Each has to give one warning and leave the panel at checkpoint 1.
    for (int bad : {-1, 3}) Gui().UpdateSurvivalUIPosition(bad);
    EXPECT_EQ(Gui().survivalUI->transform().position(), before);
    EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST_F(SurvivalPanelTest, TheTravelHintStandsOverTheNextCheckpointWhateverTheNumber) {
    LoadSurvival(3, 3);
    game->currentCheckpoint = 0;
    // The argument has no bearing on the target. The hint goes to the checkpoint after the current
    // one, here 0 + 1 = 1, and takes the position of that checkpoint's first child.
    Gui().CheckpointButtonSelect(2);
    EXPECT_TRUE(Active(Gui().moveCanvas));
    EXPECT_EQ(Gui().moveCanvas->transform().position(), game->checkpoints->GetChild(1)->GetChild(0)->position());
    Gui().CheckpointButtonDeselect(2);
    EXPECT_FALSE(Active(Gui().moveCanvas));
    game->currentCheckpoint = 2;
    Gui().CheckpointButtonSelect(0);
    EXPECT_FALSE(Active(Gui().moveCanvas)) << "no checkpoint after the last";

    // The chooser's buttons show and hide it as the pointer rests on them and leaves.
    game->currentCheckpoint = 0;
    engine::PointerEventData pointer;
    auto* hover = Buttons()[2]->GetComponent<engine::EventTrigger>();
    ASSERT_NE(hover, nullptr);
    hover->OnPointerEnter(pointer);
    EXPECT_TRUE(Active(Gui().moveCanvas));
    EXPECT_EQ(Gui().moveCanvas->transform().position(), game->checkpoints->GetChild(1)->GetChild(0)->position());
    hover->OnPointerExit(pointer);
    EXPECT_FALSE(Active(Gui().moveCanvas));
}

TEST_F(SurvivalPanelTest, TheScoreLinesOfTheStartScreen) {
    LoadSurvival(3, 1);
    game->Data.survivalScore = 4321;
    game->survivalEnemiesKilled = 4;
    auto* checkpoint = game->checkpoints->GetChild(0)->gameObject().AddComponent<Checkpoint>();
    // The total is waveAmount times numberOfWaves, 3 * 2 = 6, and the 4 kills are shown against
    // it.
    checkpoint->waveAmount = 3;
    checkpoint->numberOfWaves = 2;
    Gui().UpdateSurvivalScore();
    EXPECT_EQ(Gui().survivalHighScore->text(), "4321");
    EXPECT_EQ(Gui().survivalFailKidAmount->text(), "4 / 6");
}

TEST_F(SurvivalPanelTest, TipsStepRoundAndAMissingKeyShowsItself) {
    LoadSurvival(2, 1);
    engine::GameObject* node = engine::GameObject::Create("Tips");
    node->AddComponent<engine::Text>();
    auto* tips = node->AddComponent<SurvivalInfoText>();
    tips->tips = {"Survival-Tip-1", "Survival-Tip-2", "Survival-Tip-3", "Survival-Tip-4", "No-Such-Tip"};
    tips->tipCountText = engine::GameObject::Create("Count")->AddComponent<engine::Text>();
    // The test does not assign infoText, so the component must have set it by the end of this
    // step, along with the first count and text.
    Frames(1);
    EXPECT_EQ(tips->tipCountText->text(), "1/5");
    EXPECT_EQ(tips->infoText->text(), Localization::Get("Survival-Tip-1"));
    // Stepping back from the first of five tips wraps to the last, and stepping forward from there
    // wraps to the first.
    tips->PreviousTip();
    EXPECT_EQ(tips->tipCountText->text(), "5/5");
    EXPECT_EQ(tips->infoText->text(), "No-Such-Tip");
    tips->NextTip();
    EXPECT_EQ(tips->tipCountText->text(), "1/5");
    // With the list empty there is no entry to read, so stepping and both updates must settle on
    // 0/0 and an empty text.
    tips->tips.clear();
    tips->NextTip();
    tips->UpdateTipText();
    tips->UpdateTipnumberText();
    EXPECT_EQ(tips->tipCountText->text(), "0/0");
    EXPECT_EQ(tips->infoText->text(), "");
}

}  // namespace
}  // namespace uitest
