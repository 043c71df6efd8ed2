/*
 * Builds triangle mesh shapes together with their edge information, and corrects each reported
 * contact with it; a terrain first measures the block that is touched.
 */
#include "owned_shapes.hpp"

#include "heightfield_shape.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace eng::physics_detail {

// MeshStorage is the first base, so the mesh exists before Bullet builds its tree over it.
OwnedMeshShape::OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
    : MeshStorage{std::move(mesh), {}}, btBvhTriangleMeshShape(MeshStorage::mesh.get(), true) {
    btGenerateInternalEdgeInfo(this, &edges);
    setTriangleInfoMap(&edges);
}

namespace {
// Bullet hands over the points of a convex body against a triangle with the triangle second.
bool smoothEdges(btManifoldPoint& point, const btCollisionObjectWrapper* convex, int, int,
                 const btCollisionObjectWrapper* triangle, int trianglePart, int triangleIndex) {
    // The wrapper may hold only the single triangle; the whole shape is found through its
    // collision object.
    const btCollisionShape* whole = triangle->getCollisionObject()->getCollisionShape();
    if (whole->getShapeType() == TERRAIN_SHAPE_PROXYTYPE)
        if (auto* terrain = dynamic_cast<const OwnedHeightfieldShape*>(whole)) terrain->prepareEdges(trianglePart, triangleIndex);
    btAdjustInternalEdgeContacts(point, triangle, convex, trianglePart, triangleIndex);
    return false;
}
} // namespace

void installEdgeSmoothing() { gContactAddedCallback = smoothEdges; }

} // namespace eng::physics_detail
