#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector.h"

namespace engine {

class Material;
class Transform;

// What makes an object visible: its materials, its box and its lightmap placement. A disabled
// renderer (or one on an inactive object) is not drawn. Main thread only.
class Renderer : public Component {
public:
    // The shared materials, one per sub-mesh. Setting them replaces every slot.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return m_materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) { m_materials = std::move(materials); }
    // The first slot (null when there is none).
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy of each material: the first call copies the shared ones, so
    // changes through it touch no other renderer.
    const std::vector<std::shared_ptr<Material>>& materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of the first material (made on first use; null without slots).
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> material);

    // The box of the mesh in the object's own space; bounds() is it in world space.
    const Bounds& localBounds() const { return m_localBounds; }
    void SetLocalBounds(const Bounds& bounds) { m_localBounds = bounds; }
    Bounds bounds() const;

    // -1 (or 0xFFFE, 0xFFFF): no lightmap. The scale-offset is (tiling x, tiling y, offset x,
    // offset y) into the lightmap.
    int lightmapIndex() const { return m_lightmapIndex; }
    void SetLightmapIndex(int index) { m_lightmapIndex = index; }
    Vector4 lightmapScaleOffset() const { return m_lightmapScaleOffset; }
    void SetLightmapScaleOffset(const Vector4& scaleOffset) { m_lightmapScaleOffset = scaleOffset; }

    bool isVisible() const;

    void OnEnable() override;
    void OnDisable() override;

    ~Renderer() override;

protected:
    Renderer() = default;

private:
    void MakeMaterialsOwn();

    std::vector<std::shared_ptr<Material>> m_materials;
    bool m_ownMaterials = false;
    Bounds m_localBounds{Vec3::zero, Vector3(0.5f)};
    int m_lightmapIndex = -1;
    Vector4 m_lightmapScaleOffset{1.0f, 1.0f, 0.0f, 0.0f};
};

// A renderer of a static mesh.
class MeshRenderer final : public Renderer {};

// A renderer of a mesh deformed by bones (scene nodes under `rootBone`).
class SkinnedMeshRenderer final : public Renderer {
public:
    Transform* rootBone() const { return m_rootBone.get(); }
    void SetRootBone(Transform* bone) { m_rootBone = bone; }

private:
    Ref<Transform> m_rootBone;
};

}  // namespace engine
