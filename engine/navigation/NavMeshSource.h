#pragma once

#include "engine/core/Component.h"
#include "engine/navigation/NavMeshBuildInput.h"

namespace engine {

// Marks scenery for the navigation mesh: the static colliders (solid, without a Rigidbody) on
// its object and below it, down to the next NavMeshSource, are walkable ground or obstacles.
// Boxes and meshes count with their exact shape, spheres and capsules as their bounding boxes.
// Read when the mesh is built (at each scene load); later changes wait for the next build.
class NavMeshSource final : public Component {
public:
    explicit NavMeshSource(NavMeshArea area = NavMeshArea::Walkable) : area(area) {}

    NavMeshArea area;

    // Makes sure the navigation system exists, so a scene with sources gets its mesh when it
    // has loaded.
    void Awake() override;

    // The triangles of every marked collider on an active object of the running world.
    static NavMeshBuildInput CollectScene();
};

}  // namespace engine
