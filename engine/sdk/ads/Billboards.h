#pragma once

#include "engine/core/Component.h"

namespace engine::sdk {

// Stand-in for the in-scene billboard ad library: the billboards under this component's object
// show while the object is active and hide while it is not; each switch is logged.
class Billboards : public Component {
public:
    bool isShowing() const { return isActiveAndEnabled(); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine::sdk
