/*
 * Gathers the scenery the navigation mesh is built from. CollectScene goes through the colliders
 * found in the scene and keeps the enabled solid ones without a rigidbody that belong to an
 * enabled source, and AddCollider turns each into a box or a mesh with that source's area.
 */
#include "engine/navigation/NavMeshSource.h"

#include "engine/core/Objects.h"
#include "engine/navigation/internal/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"

namespace engine {
namespace {

void AddCollider(NavMeshBuildInput& input, const Collider& collider, NavMeshArea area) {
    const Matrix4x4 localToWorld = collider.transform().localToWorldMatrix();
    if (const auto* box = dynamic_cast<const BoxCollider*>(&collider)) {
        input.AddBox(localToWorld, box->center(), box->size(), area);
    } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(&collider)) {
        input.AddMesh(localToWorld, mesh->vertices(), mesh->indices(), area);
    } else {
        // The bounds are taken as world-space already, hence the identity matrix; localToWorld
        // would move them twice.
        const Bounds bounds = collider.bounds();
        input.AddBox(Matrix4x4(1.0f), bounds.center, bounds.size(), area);
    }
}

}  // namespace

void NavMeshSource::Awake() { World::Current().GetSystem<NavigationSystem>(); }

NavMeshBuildInput NavMeshSource::CollectScene() {
    NavMeshBuildInput input;
    for (Collider* collider : FindObjectsOfType<Collider>()) {
        // One source decides: when it is disabled the collider is left out, even if another source
        // stands further up.
        const NavMeshSource* source = collider->GetComponentInParent<NavMeshSource>();
        if (!source || !source->enabled() || !collider->enabled() || collider->isTrigger() ||
            collider->attachedRigidbody()) {
            continue;
        }
        AddCollider(input, *collider, source->area);
    }
    return input;
}

}  // namespace engine
