#pragma once

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

// The touch screen's controls hint on the phone rig: each time its object is shown it removes
// that object 4 s of real time later, so a scene shows it at most once.
class JoystickCanvas : public engine::Component {
public:
    static constexpr float ShownFor = 4.0f;

    void OnEnable() override;

private:
    engine::Routine RemoveLater();
};
