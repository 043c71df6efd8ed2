/*
 * Builds Bullet's concave shapes together with the data they point at, and adjusts contact normals
 * at inner edges. Each constructor fills the edge map that the contact callback later relies on.
 */
#include "owned_shapes.hpp"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

namespace eng::physics_detail {

// The storage base comes first, so the mesh exists before Bullet's base receives its pointer. The
// qualified name matters: the parameter `mesh` is already empty by then.
OwnedMeshShape::OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh)
    : MeshStorage{std::move(mesh), {}}, btBvhTriangleMeshShape(MeshStorage::mesh.get(), true) {
    btGenerateInternalEdgeInfo(this, &edges);
    setTriangleInfoMap(&edges);
}

OwnedHeightfieldShape::OwnedHeightfieldShape(int samplesX, int samplesZ, std::vector<float> heights, float minHeight,
                                             float maxHeight, const btVector3& scaling)
    : HeightStorage{std::move(heights), {}},
      btHeightfieldTerrainShape(samplesX, samplesZ, HeightStorage::heights.data(), minHeight, maxHeight, 1, false) {
    setLocalScaling(scaling); // before the edges are measured
    btGenerateInternalEdgeInfo(this, &edges);
    setTriangleInfoMap(&edges);
}

namespace {
// Bullet hands over the points of a convex body against a triangle with the triangle second.
bool smoothEdges(btManifoldPoint& point, const btCollisionObjectWrapper* convex, int, int,
                 const btCollisionObjectWrapper* triangle, int trianglePart, int triangleIndex) {
    // The callback gets the triangle second, but this function takes it first, hence the swapped
    // wrappers.
    btAdjustInternalEdgeContacts(point, triangle, convex, trianglePart, triangleIndex);
    return false;
}
} // namespace

void installEdgeSmoothing() { gContactAddedCallback = smoothEdges; }

} // namespace eng::physics_detail
