/*
 * Picks a goal each frame, the remembered ball or else the ghost, and eases the visible part
 * toward it.
 */
#include "actors/ShieldReaction.h"

#include <algorithm>

#include "actors/Snowball.h"
#include "engine/math/Vector.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"

void ShieldReaction::OnTriggerEnter(engine::Collider& other) {
    const Snowball* ball = other.gameObject().GetComponent<Snowball>();
    if (ball && ball->thrownByEnemy && ball->size <= 1) target = &other.gameObject();
}

void ShieldReaction::Update() {
    if (!shieldVisual) return;
    const engine::GameObject* goal = target ? target.get() : shieldGhost.get();
    if (!goal) return;
    engine::Transform& visual = shieldVisual->transform();
    // At speed 20 a frame of 0.01 s covers a fifth of the way; from 0.05 s on the cap lands it on
    // the goal instead of overshooting.
    const float factor = std::min(engine::Time::deltaTime() * speed, 1.0f);
    visual.SetPosition(engine::Vec3::Lerp(visual.position(), goal->transform().position(), factor));
}
