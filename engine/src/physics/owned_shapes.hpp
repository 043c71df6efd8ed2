#pragma once

#include <memory>

#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

namespace eng::physics_detail {

// Bullet's triangle meshes only point at their data; this keeps it alive alongside, together
// with the edge information that stops bodies from catching on the seams between triangles.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh;
    btTriangleInfoMap edges;
};

class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh);
};

// Corrects contact normals on the seams of meshes and terrains; Bullet calls it for objects
// flagged with CF_CUSTOM_MATERIAL_CALLBACK. Installing it is process-wide and idempotent.
void installEdgeSmoothing();

} // namespace eng::physics_detail
