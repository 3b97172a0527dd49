#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "player/XRMobileControllerState.h"

namespace Tolvane {

// A rig's controller as one record per frame, whichever headset family fills it: each subclass
// refills State() and the reticle's world position in its Update, before the game's own
// components run. The record is owned here and refilled in place. Main thread only.
class XRMobileInput : public engine::Component {
public:
    // Whether the controller's visuals and pointer are shown; a plain stored value here.
    virtual bool Visible() const { return m_visible; }
    virtual void SetVisible(bool visible) { m_visible = visible; }

    const XRMobileControllerState& State() const { return _controllerState; }
    engine::Vector3 ReticlePosition() const { return _reticlePosition; }
    bool Connected() const { return _controllerState.Connected; }
    bool PrimaryButtonDown() const { return _controllerState.PrimaryButtonDown; }
    bool PrimaryButtonUp() const { return _controllerState.PrimaryButtonUp; }
    bool SecondaryButtonDown() const { return _controllerState.SecondaryButtonDown; }
    bool SecondaryButtonUp() const { return _controllerState.SecondaryButtonUp; }
    bool IsTouching() const { return _controllerState.IsTouching; }
    bool TouchDown() const { return _controllerState.TouchDown; }
    bool TouchUp() const { return _controllerState.TouchUp; }
    engine::Vector2 TouchPositions() const { return _controllerState.TouchPosition; }
    engine::Quaternion Orientation() const { return _controllerState.Orientation; }

    // After the headset SDK's nodes and the event system, before the hub and the rigs.
    int ExecutionOrder() const override { return -1500; }

protected:
    XRMobileControllerState _controllerState;
    engine::Vector3 _reticlePosition{0.0f};

private:
    bool m_visible = false;
};

}  // namespace Tolvane
