#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// The mesh the object's MeshRenderer draws. Without one a renderer is drawn as the box of its
// local bounds. Main thread only.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<const Mesh>& sharedMesh() const { return m_mesh; }
    // Also fits the local bounds of the object's renderer, if it has one, to the mesh.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);

private:
    std::shared_ptr<const Mesh> m_mesh;
};

}  // namespace engine
