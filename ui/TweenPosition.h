#pragma once

#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"
#include "engine/tween/UITweener.h"

// The interface's position tween. Unlike the engine's plain one, `from` and `to` are offsets from
// a centre: the object's position (world or local, by `worldSpace`) read the first time the
// tween needs it and kept for the component's life, so a tween on a pooled object moves it around
// where it first stood, not where it was last left.
class TweenPosition : public engine::UITweener {
public:
    bool worldSpace = false;
    engine::Vector3 from{0.0f};
    engine::Vector3 to{0.0f};

    engine::Transform& cachedTransform();
    engine::Vector3 cachedCenter();
    // Reads the present position; writing takes an offset from the centre.
    engine::Vector3 currentPos();
    void SetCurrentPos(const engine::Vector3& offset);

    void SetCurrentValueToStart() { SetCurrentPos(from); }
    void SetCurrentValueToEnd() { SetCurrentPos(to); }

    // Gets or adds the tween on `object`, from its present position to `pos` over `duration`;
    // a duration of 0 or less lands there at once and disables the tween. `from` holds the
    // position read, an absolute value, as the plain tween's starter does.
    static TweenPosition* Begin(engine::GameObject& object, float duration, const engine::Vector3& pos);

protected:
    void OnUpdate(float factor, bool isFinished) override;
    void SetStartToCurrentValue() override { from = currentPos(); }
    void SetEndToCurrentValue() override { to = currentPos(); }

private:
    engine::Ref<engine::Transform> mTrans;
    std::optional<engine::Vector3> mCenter;
};
