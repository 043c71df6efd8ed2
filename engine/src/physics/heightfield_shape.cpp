#include "heightfield_shape.hpp"

#include <algorithm>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

namespace eng::physics_detail {

namespace {
constexpr int kBlockCells = 8; // a block's side in cells (about 0.2 ms to measure); divides kAliasCells
// Bullet files a triangle's edge entry under (part << 21 | triangle) in 32 bits, and numbers
// a heightfield's parts two per cell along X, so cells 1024 apart in a row share one entry.
// Measuring such cells together, the lower first, keeps the entry the whole grid gives it.
constexpr int kAliasCells = 1024;

int blocksOver(int cells) { return (cells + kBlockCells - 1) / kBlockCells; }

// Passes on only the triangles of some cells; a heightfield names a triangle of cell (x, z)
// by part 2x or 2x + 1 and triangle number z.
class CellFilter final : public btTriangleCallback {
public:
    CellFilter(btTriangleCallback& inner, int x0, int x1, int z0, int z1)
        : inner_(inner), x0_(x0), x1_(x1), z0_(z0), z1_(z1) {}
    void processTriangle(btVector3* triangle, int part, int index) override {
        const int x = part / 2;
        if (x >= x0_ && x < x1_ && index >= z0_ && index < z1_) inner_.processTriangle(triangle, part, index);
    }

private:
    btTriangleCallback& inner_;
    int x0_, x1_, z0_, z1_;
};
} // namespace

OwnedHeightfieldShape::OwnedHeightfieldShape(int samplesX, int samplesZ, std::shared_ptr<const std::vector<float>> heights,
                                             float minHeight, float maxHeight, const btVector3& scaling)
    : HeightStorage{std::move(heights), {}},
      btHeightfieldTerrainShape(samplesX, samplesZ, HeightStorage::heights->data(), minHeight, maxHeight, 1, false),
      cellsX_(samplesX - 1), cellsZ_(samplesZ - 1), blocksX_(blocksOver(std::min(cellsX_, kAliasCells))),
      blocksZ_(blocksOver(cellsZ_)), measured_(static_cast<std::size_t>(blocksX_) * blocksZ_, 0) {
    setLocalScaling(scaling); // before any edge is measured
    setTriangleInfoMap(&edges);
}

void OwnedHeightfieldShape::prepareEdges(int part, int triangle) const {
    if (part < 0 || part >= 2 * cellsX_ || triangle < 0 || triangle >= cellsZ_) return;
    const int x = part / 2;
    const int blockX = (x % kAliasCells) / kBlockCells;
    const int blockZ = triangle / kBlockCells;
    std::uint8_t& done = measured_[static_cast<std::size_t>(blockZ) * blocksX_ + blockX];
    if (done) return;
    measureBlock(blockX, blockZ);
    done = 1;
}

void OwnedHeightfieldShape::prepareAllEdges() const {
    for (int blockZ = 0; blockZ < blocksZ_; ++blockZ)
        for (int blockX = 0; blockX < blocksX_; ++blockX) prepareEdges(2 * blockX * kBlockCells, blockZ * kBlockCells);
}

// Bullet measures the triangles of whatever one walk over all triangles yields; that walk is
// limited here to the block's cells, and to those that share its entries, lower cells first.
void OwnedHeightfieldShape::measureBlock(int blockX, int blockZ) const {
    auto* self = const_cast<OwnedHeightfieldShape*>(this); // Bullet's measurement takes the shape as non-const
    const int z0 = blockZ * kBlockCells;
    const int z1 = std::min(z0 + kBlockCells, cellsZ_);
    for (int x0 = blockX * kBlockCells; x0 < cellsX_; x0 += kAliasCells) {
        pendingRegion_ = Cells{x0, std::min(x0 + kBlockCells, cellsX_), z0, z1};
        self->setTriangleInfoMap(nullptr); // Bullet measures only a shape without edge information
        btGenerateInternalEdgeInfo(self, &self->edges);
    }
    pendingRegion_.reset();
    self->setTriangleInfoMap(&self->edges);
}

void OwnedHeightfieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                                const btVector3& aabbMax) const {
    if (!pendingRegion_) {
        btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
        return;
    }
    const Cells cells = *pendingRegion_;
    pendingRegion_.reset(); // the measurement's own searches for neighbours go unlimited
    // A box a cell wider than the cells on each side; the filter keeps exactly the cells.
    btVector3 first, last;
    getVertex(std::max(cells.x0 - 1, 0), std::max(cells.z0 - 1, 0), first);
    getVertex(std::min(cells.x1 + 1, cellsX_), std::min(cells.z1 + 1, cellsZ_), last);
    btVector3 low = first, high = first; // a mirroring scale swaps the corners
    low.setMin(last);
    high.setMax(last);
    low.setY(-BT_LARGE_FLOAT);
    high.setY(BT_LARGE_FLOAT);
    CellFilter filter(*callback, cells.x0, cells.x1, cells.z0, cells.z1);
    btHeightfieldTerrainShape::processAllTriangles(&filter, low, high);
}

} // namespace eng::physics_detail
