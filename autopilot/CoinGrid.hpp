#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/math.hpp"

namespace skyshift {

// Where the coins of a field lie, filed in square cells of the ground plane, so that the
// cheapest coin to reach is found by looking outwards from the rider instead of at every coin.
class CoinGrid {
public:
    static constexpr std::uint32_t kNone = UINT32_MAX;

    // `positions[i]` is where coin i lies; the coins are named by those indices.
    explicit CoinGrid(const std::vector<eng::Vec3>& positions);

    // The coin of least cost, the first of equal ones: what a look at every coin in order
    // finds, provided no coin costs less than its distance from `from`. `cost(i)` is coin i's
    // cost, or nothing for a coin to pass over. kNone when no coin is left.
    template <class Cost> std::uint32_t cheapest(eng::Vec3 from, Cost&& cost) const;

private:
    int cellX(float x) const;
    int cellZ(float z) const;
    // Visits the coins in the ring `ring` cells around (x, z), cells outside the field left out.
    template <class Visit> void visitRing(int x, int z, int ring, Visit&& visit) const;

    float cell_ = 16.f; // metres a side, more for a field spread thin
    int minX_ = 0, minZ_ = 0, columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> start_; // where each cell's coins begin in coins_, by row
    std::vector<std::uint32_t> coins_;
};

template <class Visit> void CoinGrid::visitRing(int x, int z, int ring, Visit&& visit) const {
    auto cell = [&](int cx, int cz) {
        const int col = cx - minX_, row = cz - minZ_;
        if (col < 0 || row < 0 || col >= columns_ || row >= rows_) return;
        const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(col);
        for (std::uint32_t i = start_[at]; i < start_[at + 1]; ++i) visit(coins_[i]);
    };
    if (ring == 0) return cell(x, z);
    for (int dx = -ring; dx <= ring; ++dx) {
        cell(x + dx, z - ring);
        cell(x + dx, z + ring);
    }
    for (int dz = -ring + 1; dz <= ring - 1; ++dz) {
        cell(x - ring, z + dz);
        cell(x + ring, z + dz);
    }
}

template <class Cost> std::uint32_t CoinGrid::cheapest(eng::Vec3 from, Cost&& cost) const {
    if (coins_.empty()) return kNone;
    const int x = cellX(from.x), z = cellZ(from.z);
    // The rings that still hold a cell of the field.
    const int reach = std::max({x - minX_, minX_ + columns_ - 1 - x, z - minZ_, minZ_ + rows_ - 1 - z, 0});
    std::uint32_t best = kNone;
    float bestCost = 0.f;
    for (int ring = 0; ring <= reach; ++ring) {
        // A coin in this ring lies at least (ring - 1) cells away across the ground; the margin
        // covers the rounding of the distances the costs are made of.
        const float nearest = static_cast<float>(ring - 1) * cell_ - 0.05f;
        if (best != kNone && nearest > bestCost) break;
        visitRing(x, z, ring, [&](std::uint32_t coin) {
            const std::optional<float> c = cost(coin);
            if (!c) return;
            if (best == kNone || *c < bestCost || (*c == bestCost && coin < best)) {
                best = coin;
                bestCost = *c;
            }
        });
    }
    return best;
}

} // namespace skyshift
