#pragma once

#include <cstdint>
#include <memory>

#include "apps/snowfight/AutoPlayerHands.h"
#include "apps/snowfight/PopupConfirmer.h"
#include "engine/input/InputSource.h"

// The devices as a player who does nothing but confirm the tutorial pop-ups leaves them: an idle
// run's input. Left open, a pop-up would hold the game frozen and the run would never end.
class StillInput final : public engine::InputSource {
public:
    void ReadFrame(std::uint64_t, engine::DeviceState& state) override { m_popups.Step(state, *m_hands); }

private:
    std::unique_ptr<AutoPlayerHands> m_hands = HeadsetRigHands();
    PopupConfirmer m_popups;
};
