#include "actors/GingerBoulderCollisionCheck.h"

#include <vector>

#include "actors/Snowball.h"
#include "engine/core/SpareList.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

void GingerBoulderCollisionCheck::Awake() { mySnowball = GetComponent<Snowball>(); }

float GingerBoulderCollisionCheck::CatchRadius() const {
    return mySnowball ? static_cast<float>(mySnowball->size) * kCatchRadiusPerSize : 0.0f;
}

void GingerBoulderCollisionCheck::Update() {
    if (!mySnowball || mySnowball->dead()) return;
    // Every enemy ball asks each frame: one list's storage serves them all.
    static std::vector<engine::Collider*> spare;
    engine::SpareList<engine::Collider*> found(spare);
    engine::Physics::OverlapSphere(transform().position(), CatchRadius(), *found, engine::Physics::DefaultRaycastLayers);
    for (engine::Collider* collider : *found) {
        if (mySnowball->dead()) return;
        auto* ball = collider->gameObject().GetComponent<Snowball>();
        // A ball already broken this frame is still found until the frame ends: it counts once.
        if (!ball || ball == mySnowball.get() || ball->thrownByEnemy || ball->dead()) continue;
        ball->Damage();
        mySnowball->Damage();
    }
}
