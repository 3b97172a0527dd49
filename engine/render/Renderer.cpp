/*
 * Keeps a drawable object's material slots, works out its world-space box, and lists it with the
 * current world's RenderSystem between OnEnable and OnDisable. The m_ownMaterials flag governs the
 * slots: material() and materials() go through MakeMaterialsOwn(), which copies while the flag is
 * false and then sets it. Slot storage comes from SpareVectors and returns there in the
 * destructor.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/SpareVectors.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return m_materials.empty() ? nullptr : m_materials.front();
}

// A renderer's slot list is kept when it is freed: balls and presents are made many times a
// second, each with a slot of its own.
Renderer::~Renderer() { SpareVectors<std::shared_ptr<Material>>::Keep(m_materials); }

// Touches the first slot only; further slots keep their materials. Clearing the flag makes the
// next material() or materials() call copy again.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (m_materials.empty()) {
        SpareVectors<std::shared_ptr<Material>>::Lend(m_materials);
        m_materials.resize(1);
    }
    m_materials.front() = std::move(material);
    m_ownMaterials = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    MakeMaterialsOwn();
    return m_materials;
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
    m_materials = std::move(materials);
    m_ownMaterials = true;
}

std::shared_ptr<Material> Renderer::material() {
    MakeMaterialsOwn();
    return sharedMaterial();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    m_ownMaterials = true;
}

void Renderer::MakeMaterialsOwn() {
    if (m_ownMaterials) return;
    for (auto& slot : m_materials) {
        // Null slots stay null, and a material sitting in two slots becomes two separate copies.
        if (slot) slot = std::make_shared<Material>(*slot);
    }
    m_ownMaterials = true;
}

Bounds Renderer::bounds() const {
    const Transform& frame = transform();
    // Starts from a zero-size box at the transformed centre, so the world origin is not drawn in.
    Bounds world = Bounds::FromCenterSize(frame.TransformPoint(m_localBounds.center), Vec3::zero);
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of corner picks one axis sign: corner 5 (binary 101) gives (+1, -1, +1). All
        // eight are needed because a rotation can make any corner the outermost.
        const Vector3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f, (corner & 4) ? 1.0f : -1.0f);
        world.Encapsulate(frame.TransformPoint(m_localBounds.center + m_localBounds.extents * sign));
    }
    return world;
}

bool Renderer::isVisible() const { return isActiveAndEnabled() && !m_materials.empty(); }

void Renderer::OnEnable() { World::Current().GetSystem<RenderSystem>().AddRenderer(*this); }

void Renderer::OnDisable() {
    if (World* world = World::TryCurrent()) {
        if (auto* system = world->FindSystem<RenderSystem>()) system->RemoveRenderer(*this);
    }
}

}  // namespace engine
