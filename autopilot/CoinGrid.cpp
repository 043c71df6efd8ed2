/*
 * Indexes coin positions on the ground plane with a counting sort: it measures them into cell
 * indices, settles the cell size, then packs the coin indices cell by cell into one array. The
 * search uses the same cell functions, so filing and lookup round alike. An empty list leaves the
 * arrays empty, a case the search tests first.
 */
#include "autopilot/CoinGrid.hpp"

#include <algorithm>
#include <cmath>

namespace skyshift {

namespace {
constexpr float kFarthest = 1e6f; // metres from the origin that a coin or rider can be filed at

// Clamping keeps the later cast to int in range; NaN or infinity is filed at 0.
float filed(float v) { return std::isfinite(v) ? std::clamp(v, -kFarthest, kFarthest) : 0.f; }
} // namespace

int CoinGrid::cellX(float x) const { return static_cast<int>(std::floor(filed(x) / cell_)); }
int CoinGrid::cellZ(float z) const { return static_cast<int>(std::floor(filed(z) / cell_)); }

CoinGrid::CoinGrid(const std::vector<eng::Vec3>& positions) {
    if (positions.empty()) return;
    int maxX = 0, maxZ = 0;
    auto measure = [&] {
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const int x = cellX(positions[i].x), z = cellZ(positions[i].z);
            minX_ = i == 0 ? x : std::min(minX_, x);
            minZ_ = i == 0 ? z : std::min(minZ_, z);
            maxX = i == 0 ? x : std::max(maxX, x);
            maxZ = i == 0 ? z : std::max(maxZ, z);
        }
        columns_ = maxX - minX_ + 1;
        rows_ = maxZ - minZ_ + 1;
    };
    // Few cells more than coins: a thin field gets larger cells.
    const double most = 4.0 * static_cast<double>(positions.size()) + 4096.0;
    // The product is taken in double because two spans of 125,000 cells would overflow int. For
    // 100 coins the limit is 4496 cells.
    for (measure(); static_cast<double>(columns_) * rows_ > most; measure()) cell_ *= 2.f;
    auto cellOf = [&](eng::Vec3 p) {
        return static_cast<std::size_t>(cellZ(p.z) - minZ_) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(cellX(p.x) - minX_);
    };
    start_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_) + 1, 0);
    for (eng::Vec3 p : positions) ++start_[cellOf(p) + 1];
    // Counts of 2, 0 and 1 become starts 0, 2, 2, 3, so cell c runs from start_[c] up to start_[c
    // + 1].
    for (std::size_t c = 1; c < start_.size(); ++c) start_[c] += start_[c - 1];
    coins_.resize(positions.size());
    std::vector<std::uint32_t> filled(start_.begin(), start_.end() - 1);
    for (std::size_t i = 0; i < positions.size(); ++i) coins_[filled[cellOf(positions[i])]++] = static_cast<std::uint32_t>(i);
}

} // namespace skyshift
