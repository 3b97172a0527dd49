#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Snowball;

// Lets the player shoot down the enemy ball or boulder it sits on: each frame every live player
// ball inside a sphere of 0.15 x the ball's size takes one size off it and breaks itself (so a
// boulder of size N takes N balls, and the sphere shrinks with it). Enemy balls never wear each
// other down, and a ball that has broken checks nothing more. Main thread only.
class GingerBoulderCollisionCheck : public engine::Component {
public:
    engine::Ref<Snowball> mySnowball;

    static constexpr float kCatchRadiusPerSize = 0.15f;

    float CatchRadius() const;

    void Awake() override;
    void Update() override;
};
