/*
 * Turns one collider description into one Bullet collision shape held in m_shape. Box, Sphere,
 * Capsule and Mesh each build a shape and put it there, replacing an earlier one, and Take hands
 * the result to the caller. The flag given to the constructor decides whether Mesh makes a convex
 * hull or an exact triangle mesh.
 */
#include "engine/physics/internal/ShapeBuilder.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleMesh.h>
#include <algorithm>

#include "engine/physics/internal/BulletMath.h"

namespace engine {
namespace {

// An upper limit: a box with Bullet's usual margin of 0.04 goes down to 0.01, while one whose
// margin is already 0.005 keeps it.
constexpr float kEdgeRounding = 0.01f;

// Bullet's mesh shape only points at its triangles; this one owns them.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh;
};

// The storage base comes first because bases are built in order and destroyed in reverse: the
// triangles exist before Bullet builds its tree from them and outlive the shape that points at
// them.
struct OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> triangles)
        : MeshStorage{std::move(triangles)}, btBvhTriangleMeshShape(mesh.get(), true) {}
};

}  // namespace

ShapeBuilder::ShapeBuilder(bool meshAsHull) : m_meshAsHull(meshAsHull) {}

ShapeBuilder::~ShapeBuilder() = default;

void ShapeBuilder::Box(const Vector3& halfExtents) {
    auto shape = std::make_unique<btBoxShape>(bullet::ToBt(halfExtents));
    // Bullet rounds box edges by the margin; keep them nearly sharp so casts meet edges where
    // they are, while leaving the contact solver a little room.
    shape->setMargin(std::min(shape->getMargin(), kEdgeRounding));
    m_shape = std::move(shape);
}

void ShapeBuilder::Sphere(float radius) { m_shape = std::make_unique<btSphereShape>(radius); }

void ShapeBuilder::Capsule(int direction, float radius, float segment) {
    switch (direction) {
        case 0: m_shape = std::make_unique<btCapsuleShapeX>(radius, segment); break;
        case 2: m_shape = std::make_unique<btCapsuleShapeZ>(radius, segment); break;
        default: m_shape = std::make_unique<btCapsuleShape>(radius, segment); break;
    }
}

void ShapeBuilder::Mesh(const std::vector<Vector3>& vertices, const std::vector<int>& indices, const Vector3& scale) {
    if (m_meshAsHull) {
        if (vertices.empty()) return;
        auto hull = std::make_unique<btConvexHullShape>();
        // False puts off the bounds update, which then runs once after the last point instead of
        // once per vertex.
        for (const Vector3& vertex : vertices) hull->addPoint(bullet::ToBt(vertex * scale), false);
        hull->recalcLocalAabb();
        m_shape = std::move(hull);
        return;
    }
    // Without triangles m_shape stays as it was, so Take gives null if nothing else was described.
    if (indices.empty()) return;
    auto triangles = std::make_unique<btTriangleMesh>();
    for (std::size_t i = 0; i < indices.size(); i += 3) {
        triangles->addTriangle(bullet::ToBt(vertices[indices[i]] * scale), bullet::ToBt(vertices[indices[i + 1]] * scale),
                               bullet::ToBt(vertices[indices[i + 2]] * scale));
    }
    m_shape = std::make_unique<OwnedMeshShape>(std::move(triangles));
}

std::unique_ptr<btCollisionShape> ShapeBuilder::Take() { return std::move(m_shape); }

}  // namespace engine
