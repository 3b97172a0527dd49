/*
 * Stores the object's mesh and fits its MeshRenderer's bounds to it.
 */
#include "engine/render/MeshFilter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"

namespace engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    m_mesh = std::move(mesh);
    // Clearing the mesh leaves the renderer's bounds as they were.
    if (!m_mesh) return;
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) renderer->SetLocalBounds(m_mesh->bounds());
}

}  // namespace engine
