/*
 * Steps an index round the list of keys and redraws the counter and the tip from it, leaving out a
 * label that is not set.
 */
#include "ui/SurvivalInfoText.h"

#include "engine/core/GameObject.h"
#include "ui/Localization.h"

void SurvivalInfoText::Start() {
    // Replaces any infoText set beforehand with the Text found on this object.
    infoText = GetComponent<engine::Text>();
    UpdateTipText();
    UpdateTipnumberText();
}

void SurvivalInfoText::NextTip() {
    if (tips.empty()) return;
    // With 5 tips, index 3 goes to 4 and 4 wraps to 0.
    tipNumber = tipNumber + 1 >= static_cast<int>(tips.size()) ? 0 : tipNumber + 1;
    UpdateTipnumberText();
    UpdateTipText();
}

void SurvivalInfoText::PreviousTip() {
    if (tips.empty()) return;
    tipNumber = tipNumber <= 0 ? static_cast<int>(tips.size()) - 1 : tipNumber - 1;
    UpdateTipnumberText();
    UpdateTipText();
}

void SurvivalInfoText::UpdateTipText() {
    if (!infoText) return;
    // Guards the subscript, since tipNumber is public and tips may be empty; out of range blanks
    // the label.
    const bool shown = tipNumber >= 0 && tipNumber < static_cast<int>(tips.size());
    infoText->SetText(shown ? Localization::Get(tips[static_cast<std::size_t>(tipNumber)]) : std::string());
}

void SurvivalInfoText::UpdateTipnumberText() {
    if (!tipCountText) return;
    const int count = static_cast<int>(tips.size());
    tipCountText->SetText(count == 0 ? "0/0" : std::to_string(tipNumber + 1) + "/" + std::to_string(count));
}
