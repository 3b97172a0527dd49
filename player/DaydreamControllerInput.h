#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "player/XRMobileInput.h"

namespace Tolvane {

// The phone headset's one-handed controller as the shared record: it always reports connected;
// primary is the touchpad click, secondary the app button; it has no back button. The reticle is
// the controller laser's reticle visual, found at start.
class DaydreamControllerInput final : public XRMobileInput {
public:
    engine::Ref<engine::GameObject> _controllerVisuals;
    engine::Ref<engine::GameObject> _controllerLaser;

    bool Visible() const override { return _visible; }
    // Shows or hides the controller model and the laser.
    void SetVisible(bool visible) override;

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _reticle;
    bool _visible = false;
};

}  // namespace Tolvane
