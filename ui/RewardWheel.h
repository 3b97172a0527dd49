#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

class GUIManager;

// The reward wheel before a level (town screen 5): a spin turns the interface's `rewardWheel`
// along `rewardWheelCurve` for 3 s while it ticks, stops on the sector of a reward drawn at
// random beforehand, highlights it, places that reward pickup for the coming level and returns
// to the pre-level screen with the record saved. It uses the wheel fields of the GUIManager on
// its own object. A spin is paid by a saved spin or by a watched rewarded ad; the saved spin is
// taken from the record only when the reward is granted, so a spin cut short by a quit or a
// scene load costs nothing. Its routine runs on itself, in game time. Main thread only.
class RewardWheel : public engine::Component {
public:
    static constexpr float SectorDegrees = 45.0f;
    static constexpr float SpinSeconds = 3.0f;
    // Before the turn, and on the highlighted sector after it.
    static constexpr float PauseSeconds = 1.0f;
    // The ad offered when no spin is saved.
    static constexpr const char* RewardedAd = "rewaredVideo";

    // The wheel's local z angle, in degrees, with reward `index` drawn and the curve at `curveValue`.
    static float WheelAngle(int index, float curveValue);

    // The spin button: a saved spin spins at once; without one, a ready rewarded ad is shown,
    // and the spin follows when the hub hears the ad completed; else nothing.
    void Adsbutton_Click();
    // Whether the button would spin now: a saved spin, or a rewarded ad ready to show.
    bool SpinOffered() const;
    // The spin for a completed ad; the caller has brought the wheel's screen into view.
    void SpinForAd();
    bool IsSpinning() const { return m_spinning; }
    // The reward of the spin under way or of the last one; -1 before the first.
    int reward() const { return m_reward; }

private:
    engine::Routine SpinRewardWheel(bool paidBySavedSpin);
    // The steps of a spin that touch the interface.
    void BeginSpin(GUIManager& gui);
    void TurnTo(GUIManager& gui, float curveValue) const;
    void Award(GUIManager& gui, bool paidBySavedSpin) const;
    GUIManager* Gui() const;

    bool m_spinning = false;
    int m_reward = -1;
};
