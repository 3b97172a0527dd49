#pragma once

#include "actors/Blizzard.h"
#include "engine/core/Template.h"
#include "engine/math/Vector.h"

// The blizzard's strike, with a flash on every enemy struck.
class Lightning : public Blizzard {
public:
    static constexpr float FXTime = 1.0f;

    const engine::Template* fx = nullptr;

    // A flash at the position, removed after FXTime game seconds.
    void PlayFX(const engine::Vector3& position);

protected:
    void StrikeAt(Enemy& enemy) override;
};
