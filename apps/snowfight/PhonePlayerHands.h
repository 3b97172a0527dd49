#pragma once

#include <memory>

#include "apps/snowfight/AutoPlayerHands.h"
#include "engine/xr/TrackingSource.h"
#include "game/GamePlayMode.h"

// The phone's head pose as the autoplayer holds the phone: the rotation its hands last asked
// for. The head tracking source of the magic window and the cardboard viewer in phone runs.
class PhoneHead final : public engine::TrackingSource {
public:
    bool IsHeadMountedDisplayPresent() const override { return true; }
    engine::HeadPose ReadHead(std::uint64_t) override { return m_pose; }

    const engine::Quaternion& rotation() const { return m_pose.rotation; }
    void SetRotation(const engine::Quaternion& rotation) { m_pose.rotation = rotation; }

private:
    engine::HeadPose m_pose;
};

// The phone rig's hands in a play mode. On the touch screen (Mobile) one finger on the left half
// drags the view toward the aim, a tap on the right half throws when it lifts, and a finger held
// there raises the shield. Held up as a magic window or in the cardboard viewer, the phone
// itself turns (through `head`) and a finger on the screen, which the phone also reports as mouse
// button 0, is the single button: a press throws, a hold raises the shield. Screen points are
// in pixels of the current screen.
std::unique_ptr<AutoPlayerHands> PhonePlayerHands(GamePlayMode mode, std::shared_ptr<PhoneHead> head);
