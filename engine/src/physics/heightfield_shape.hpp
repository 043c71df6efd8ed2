#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>

namespace eng::physics_detail {

struct HeightStorage {
    std::shared_ptr<const std::vector<float>> heights; // shared with the terrain's data
    btTriangleInfoMap edges;
};

// A height grid that keeps its heights, with the edge information that stops bodies from
// catching on the seams between its triangles. Bullet measures that information for a whole
// grid at once, a second for a large terrain; here it is measured block by block, the first
// time something touches a block, with Bullet's own measurement, so every entry is the one
// the whole grid would have had.
class OwnedHeightfieldShape : private HeightStorage, public btHeightfieldTerrainShape {
public:
    // `samplesX` by `samplesZ` heights, row by row along X; `scaling` gives the cell size.
    OwnedHeightfieldShape(int samplesX, int samplesZ, std::shared_ptr<const std::vector<float>> heights,
                          float minHeight, float maxHeight, const btVector3& scaling);

    // Makes sure the edge information of the triangle Bullet numbers (`part`, `triangle`) is
    // there: a contact with it is about to be smoothed.
    void prepareEdges(int part, int triangle) const;
    // Every triangle's edge information, as measuring the whole grid at once gives it.
    void prepareAllEdges() const;
    const btTriangleInfoMap& edgeInfo() const { return edges; }

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;

private:
    struct Cells {
        int x0, x1, z0, z1; // [x0, x1) by [z0, z1)
    };
    void measureBlock(int blockX, int blockZ) const;

    int cellsX_;
    int cellsZ_;
    int blocksX_; // blocks whose edge entries are their own (see measureBlock)
    int blocksZ_;
    mutable std::vector<std::uint8_t> measured_; // per block, blocksX_ by blocksZ_
    mutable std::optional<Cells> pendingRegion_; // limits the next walk over all triangles
};

} // namespace eng::physics_detail
