#pragma once

#include <utility>
#include <vector>

#include "engine/physics/collider.hpp"
#include "engine/looks/terrain.hpp"

namespace eng {

// A static height grid. Sample (x, z) lies at local (x * cellSize, heights[z * (width + 1) + x],
// z * cellSize): the object sits at the first corner and the grid extends along +X and +Z.
// The grid is its own (`width`, `depth`, `cellSize`, `heights`) or, when `terrainData` is set,
// that of a terrain data file, so that the drawn terrain and the solid one share one copy.
class TerrainCollider : public Collider {
public:
    int width() const { return data_ ? data_->width : width_; } // cells along X
    int depth() const { return data_ ? data_->depth : depth_; } // cells along Z
    float cellSize() const { return data_ ? data_->cellSize : cellSize_; } // metres
    const std::vector<float>& heights() const { return data_ ? data_->heights : heights_; } // metres, (width + 1) * (depth + 1) samples
    const TerrainDataRef& terrainData() const { return data_; }
    void setGrid(int width, int depth, float cellSize, std::vector<float> heights);
    void setTerrainData(TerrainDataRef data);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    Vec3 shapeOrigin(Vec3 scale) const override;
    bool staticOnly() const override { return true; }

private:
    friend void registerPhysicsComponents(TypeRegistry& types);
    std::pair<float, float> heightRange() const; // lowest and highest, metres
    int width_ = 0;
    int depth_ = 0;
    float cellSize_ = 1.f;
    std::vector<float> heights_;
    TerrainDataRef data_;
};

} // namespace eng
