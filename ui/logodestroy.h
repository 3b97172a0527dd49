#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

// The lobby's logo, which a press of D breaks apart: one part every `duration` seconds of game
// time, in list order, each with `fx` where it stood (the effect is removed 2 s later). A press
// while it breaks up, or once every part is gone, does nothing. Main thread only.
class logodestroy : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> goList;
    const engine::Template* fx = nullptr;
    float duration = 0.1f;

    static constexpr float EffectSeconds = 2.0f;

    void Update() override;

    bool breaking() const { return destroyBool; }
    int destructIndex() const { return m_destructIndex; }

private:
    void BreakAwayNext();

    int m_destructIndex = 0;
    bool destroyBool = false;
    float timer = 0.0f;
};
