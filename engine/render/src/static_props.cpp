/*
 * Sorts the still instances into a flat array of ground cells, stored row by row, with the origin
 * and cell size that `forEachNear` later uses to find them again.
 */
#include "static_props.hpp"

#include <algorithm>
#include <cmath>

namespace eng::render {

void StaticProps::build(const std::vector<Item>& items) {
    cells_.clear();
    columns_ = rows_ = 0;
    count_ = items.size();
    if (items.empty()) return;
    glm::vec2 low(1e30f), high(-1e30f);
    for (const Item& i : items) {
        low = glm::min(low, glm::vec2(i.centre.x, i.centre.z));
        high = glm::max(high, glm::vec2(i.centre.x, i.centre.z));
    }
    const glm::vec2 span = high - low;
    // The longer side can force larger cells: a span of 25500 m gives 25500 / 255 = 100 m, hence
    // 256 columns.
    cell_ = std::max({kCellSize, span.x / (kMostCells - 1), span.y / (kMostCells - 1)});
    origin_ = low;
    columns_ = std::min(kMostCells, static_cast<int>(span.x / cell_) + 1);
    rows_ = std::min(kMostCells, static_cast<int>(span.y / cell_) + 1);
    cells_.resize(static_cast<std::size_t>(columns_ * rows_));
    for (const Item& i : items) {
        const int x = std::clamp(column(i.centre.x), 0, columns_ - 1), z = std::clamp(row(i.centre.z), 0, rows_ - 1);
        Cell& c = cells_[static_cast<std::size_t>(z * columns_ + x)];
        // An item is filed by its centre alone, so its sphere, and with it these bounds, can reach
        // past the cell's square.
        c.low = glm::min(c.low, i.centre - glm::vec3(i.radius));
        c.high = glm::max(c.high, i.centre + glm::vec3(i.radius));
        auto g = std::find_if(c.groups.begin(), c.groups.end(), [&](const Group& g) { return g.slot == i.slot; });
        if (g == c.groups.end()) g = c.groups.insert(c.groups.end(), Group{i.slot, {}});
        g->models.push_back(i.model);
    }
}

} // namespace eng::render
