#pragma once

#include <memory>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletCollisionCommon.h>

namespace eng::physics_detail {

// Bullet's concave shapes only point at their data; these keep it alive alongside, together
// with the edge information that stops bodies from catching on the seams between triangles.
struct MeshStorage {
    std::unique_ptr<btTriangleMesh> mesh;
    btTriangleInfoMap edges;
};

class OwnedMeshShape : private MeshStorage, public btBvhTriangleMeshShape {
public:
    explicit OwnedMeshShape(std::unique_ptr<btTriangleMesh> mesh);
};

struct HeightStorage {
    std::vector<float> heights;
    btTriangleInfoMap edges;
};

class OwnedHeightfieldShape : private HeightStorage, public btHeightfieldTerrainShape {
public:
    // `samplesX` by `samplesZ` heights, row by row along X; `scaling` gives the cell size.
    OwnedHeightfieldShape(int samplesX, int samplesZ, std::vector<float> heights, float minHeight, float maxHeight,
                          const btVector3& scaling);
};

// Corrects contact normals on the seams of meshes and terrains; Bullet calls it for objects
// flagged with CF_CUSTOM_MATERIAL_CALLBACK. Installing it is process-wide and idempotent.
void installEdgeSmoothing();

} // namespace eng::physics_detail
