#include "engine/physics/terrain_collider.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "bullet_math.hpp"
#include "heightfield_shape.hpp"

namespace eng {

namespace {
Vec3 cellScale(float cellSize, Vec3 scale) { return {cellSize * scale.x, scale.y, cellSize * scale.z}; }

// The lowest and highest of a non-empty grid.
std::pair<float, float> rangeOver(const std::vector<float>& grid) {
    const auto [low, high] = std::minmax_element(grid.begin(), grid.end());
    return {*low, *high};
}
} // namespace

std::pair<float, float> TerrainCollider::heightRange() const { return data_ ? data_->heightRange() : rangeOver(heights_); }

void TerrainCollider::setGrid(int width, int depth, float cellSize, std::vector<float> heights) {
    width_ = width;
    depth_ = depth;
    cellSize_ = cellSize;
    heights_ = std::move(heights);
    data_.reset();
    shapeChanged();
}

void TerrainCollider::setTerrainData(TerrainDataRef data) {
    data_ = std::move(data);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> TerrainCollider::makeShape(Vec3 scale) const {
    const auto& grid = heights();
    if (width() < 1 || depth() < 1 || cellSize() <= 0.f) return nullptr;
    const int samplesX = width() + 1;
    const int samplesZ = depth() + 1;
    if (grid.size() != static_cast<std::size_t>(samplesX) * static_cast<std::size_t>(samplesZ)) return nullptr;
    const auto [low, high] = heightRange();
    // The shape reads the heights where they are: the terrain's data, or a copy of our own grid.
    auto shared = data_ ? std::shared_ptr<const std::vector<float>>(data_, &data_->heights)
                        : std::make_shared<const std::vector<float>>(heights_);
    return std::make_unique<physics_detail::OwnedHeightfieldShape>(samplesX, samplesZ, std::move(shared), low, high,
                                                                   physics_detail::toBt(cellScale(cellSize(), scale)));
}

// Bullet centres a height grid on its bounds; ours starts at its first corner.
Vec3 TerrainCollider::shapeOrigin(Vec3 scale) const {
    const auto& grid = heights();
    if (grid.empty()) return Vec3{0.f};
    const auto [low, high] = heightRange();
    const Vec3 cell = cellScale(cellSize(), scale);
    return {width() * cell.x * 0.5f, (low + high) * 0.5f * cell.y, depth() * cell.z * 0.5f};
}

} // namespace eng
