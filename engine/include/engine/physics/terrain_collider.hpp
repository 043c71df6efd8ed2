#pragma once

#include <vector>

#include "engine/physics/collider.hpp"

namespace eng {

// A static height grid. Sample (x, z) lies at local (x * cellSize, heights[z * (width + 1) + x],
// z * cellSize): the object sits at the first corner and the grid extends along +X and +Z.
class TerrainCollider : public Collider {
public:
    int width() const { return width_; } // cells along X
    int depth() const { return depth_; } // cells along Z
    float cellSize() const { return cellSize_; } // metres
    const std::vector<float>& heights() const { return heights_; } // metres, (width + 1) * (depth + 1) samples
    void setGrid(int width, int depth, float cellSize, std::vector<float> heights);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    Vec3 shapeOrigin(Vec3 scale) const override;
    bool staticOnly() const override { return true; }

private:
    friend void registerPhysicsComponents(TypeRegistry& types);
    int width_ = 0;
    int depth_ = 0;
    float cellSize_ = 1.f;
    std::vector<float> heights_;
};

} // namespace eng
