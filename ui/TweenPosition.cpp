/*
 * Each tween step blends the two offsets, adds the cached centre and writes the sum in world or
 * local space.
 */
#include "ui/TweenPosition.h"

#include "engine/core/GameObject.h"

engine::Transform& TweenPosition::cachedTransform() {
    if (!mTrans) mTrans = &transform();
    return *mTrans;
}

engine::Vector3 TweenPosition::cachedCenter() {
    // Must be read before the first write moves the object. worldSpace has to be settled by then,
    // because the centre stays in the space it was read in.
    if (!mCenter) mCenter = currentPos();
    return *mCenter;
}

engine::Vector3 TweenPosition::currentPos() {
    engine::Transform& t = cachedTransform();
    return worldSpace ? t.position() : t.localPosition();
}

void TweenPosition::SetCurrentPos(const engine::Vector3& offset) {
    const engine::Vector3 position = cachedCenter() + offset;
    engine::Transform& t = cachedTransform();
    if (worldSpace) {
        t.SetPosition(position);
    } else {
        t.SetLocalPosition(position);
    }
}

// The factor is not clamped here: above 1 it carries the object past `to`.
void TweenPosition::OnUpdate(float factor, bool /*isFinished*/) { SetCurrentPos(from + (to - from) * factor); }

TweenPosition* TweenPosition::Begin(engine::GameObject& object, float duration, const engine::Vector3& pos) {
    return BeginTo<TweenPosition>(object, duration, pos);
}
