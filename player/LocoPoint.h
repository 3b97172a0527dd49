#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Renderer;
}

// A gaze target: its material turns red while looked at and white again when the gaze leaves;
// a click removes its object. Both are meant for the pointer events a scene binds to them. The
// colour is white from creation. Main thread only.
class LocoPoint : public engine::Component {
public:
    // Its renderer, on the same object, taken at creation; without one nothing changes colour.
    engine::Ref<engine::Renderer> mr;

    void GazedAt(bool gazedAt);
    void Click();

    void Awake() override;
};
