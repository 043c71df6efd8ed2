/*
 * Turns a grid of heights into a Bullet heightfield. The shape and its offset both take their
 * scale from cellScale(), which keeps them in line with each other.
 */
#include "engine/physics/terrain_collider.hpp"

#include <algorithm>

#include "bullet_math.hpp"
#include "owned_shapes.hpp"

namespace eng {

namespace {
Vec3 cellScale(float cellSize, Vec3 scale) { return {cellSize * scale.x, scale.y, cellSize * scale.z}; }
} // namespace

void TerrainCollider::setGrid(int width, int depth, float cellSize, std::vector<float> heights) {
    width_ = width;
    depth_ = depth;
    cellSize_ = cellSize;
    heights_ = std::move(heights);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> TerrainCollider::makeShape(Vec3 scale) const {
    if (width_ < 1 || depth_ < 1 || cellSize_ <= 0.f) return nullptr;
    // Sizes count cells, heights sit on corners: 2 by 3 cells need 3 * 4 = 12 heights, and another
    // count gives no shape.
    const int samplesX = width_ + 1;
    const int samplesZ = depth_ + 1;
    if (heights_.size() != static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ)) return nullptr;
    const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
    return std::make_unique<physics_detail::OwnedHeightfieldShape>(samplesX, samplesZ, heights_, *low, *high,
                                                                   physics_detail::toBt(cellScale(cellSize_, scale)));
}

// Bullet centres a height grid on its bounds; ours starts at its first corner.
Vec3 TerrainCollider::shapeOrigin(Vec3 scale) const {
    // An empty range has no minimum or maximum to read.
    if (heights_.empty()) return Vec3{0.f};
    const auto [low, high] = std::minmax_element(heights_.begin(), heights_.end());
    const Vec3 cell = cellScale(cellSize_, scale);
    // Four cells of size 1 with heights from 2 to 6, unscaled, give x = 2 and y = 4.
    return {width_ * cell.x * 0.5f, (*low + *high) * 0.5f * cell.y, depth_ * cell.z * 0.5f};
}

} // namespace eng
