#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "apps/snowfight/AutoPlayerHands.h"
#include "apps/snowfight/PopupConfirmer.h"
#include "engine/input/InputSource.h"

// The devices as a player who does nothing but confirm the tutorial pop-ups leaves them: an idle
// run's input. Left open, a pop-up would hold the game frozen and the run would never end. The
// hands are those of the rig in play (the headset rig's controller or remote unless told otherwise).
class StillInput final : public engine::InputSource {
public:
    explicit StillInput(std::unique_ptr<AutoPlayerHands> hands = HeadsetRigHands()) : m_hands(std::move(hands)) {}

    void ReadFrame(std::uint64_t, engine::DeviceState& state) override { m_popups.Step(state, *m_hands); }

private:
    std::unique_ptr<AutoPlayerHands> m_hands;
    PopupConfirmer m_popups;
};
