/*
 * Names five of the layers and turns off collisions for three pairs of them, leaving the other
 * pairs as they were; IgnoreRaycast is not named here.
 */
#include "content/PhysicsLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

void PhysicsLayers::Apply() {
    engine::LayerMask::SetLayerName(PlayerSnowball, "PlayerSnowball");
    engine::LayerMask::SetLayerName(EnemySnowball, "EnemySnowball");
    engine::LayerMask::SetLayerName(PlayerCamera, "PlayerCamera");
    engine::LayerMask::SetLayerName(Shield, "Shield");
    engine::LayerMask::SetLayerName(Prize, "Prize");
    engine::Physics::IgnoreLayerCollision(PlayerSnowball, PlayerCamera);
    engine::Physics::IgnoreLayerCollision(PlayerSnowball, Shield);
    engine::Physics::IgnoreLayerCollision(EnemySnowball, Prize);
}
