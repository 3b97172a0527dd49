#pragma once

#include "engine/ui/BaseInputModule.h"

namespace engine {

class VRPointer;

// The VR pointer module: one pointer, the world's active VR pointer (a gaze reticle or a
// controller laser), pressing with its trigger. The active pointer belongs to the world, so the
// code that chooses it needs no reference to the module.
class VRPointerInputModule final : public BaseInputModule {
public:
    void Process() override;
    void DeactivateModule() override;

    // The pointer in use, or null.
    static VRPointer* pointer();
    static void SetPointer(VRPointer* pointer);

    static constexpr int kPointerId = 0;

private:
    Ref<VRPointer> m_lastPointer;
};

}  // namespace engine
