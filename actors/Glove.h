#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

// The hand's throwing glove; a thrown ball leaves from its throw origin.
class Glove : public engine::Component {
public:
    engine::Ref<engine::Transform> m_throwOrigin;

    engine::Transform* ThrowOrigin() const { return m_throwOrigin.get(); }
};
