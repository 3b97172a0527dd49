#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The survival panel's tips carousel: one localised tip at a time with its counter ("2/5"),
// stepped forward and back with wrap-around. Starts at the first tip. Main thread only.
class SurvivalInfoText : public engine::Component {
public:
    // Localisation keys of the tips, in display order.
    std::vector<std::string> tips;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::Text> tipCountText;
    int tipNumber = 0;

    void Start() override;
    void NextTip();
    void PreviousTip();
    // An empty tips list shows no tip and the counter "0/0".
    void UpdateTipText();
    void UpdateTipnumberText();
};
