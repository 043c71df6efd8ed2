#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

namespace eng::render {

// Instances that stand still, filed once into square cells of the ground plane: a frame visits
// only the cells within its reach and hands on the placements of those it sees, so the cost of
// a frame follows what is near the view, not how many props the scene holds.
class StaticProps {
public:
    struct Group {
        int slot = 0;                   // what is drawn: the caller's mesh and material
        std::vector<glm::mat4> models;
    };
    struct Cell {
        glm::vec3 low{1e30f}, high{-1e30f}; // bounds of its instances' spheres
        std::vector<Group> groups;
        bool empty() const { return groups.empty(); }
    };
    struct Item {
        int slot = 0;
        glm::mat4 model{1.f};
        glm::vec3 centre{0.f};
        float radius = 0.f;
    };

    // Files the items anew (the cells cover their bounds, at most kMostCells a side).
    void build(const std::vector<Item>& items);
    // Each non-empty cell whose square lies within `reach` of `from` on the ground plane.
    template <class Visit> void forEachNear(glm::vec3 from, float reach, Visit&& visit) const {
        if (cells_.empty()) return;
        const int x0 = std::max(0, column(from.x - reach)), x1 = std::min(columns_ - 1, column(from.x + reach));
        const int z0 = std::max(0, row(from.z - reach)), z1 = std::min(rows_ - 1, row(from.z + reach));
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const Cell& c = cells_[static_cast<std::size_t>(z * columns_ + x)];
                if (!c.empty()) visit(c);
            }
    }
    std::size_t size() const { return count_; }
    float cellSize() const { return cell_; }

    static constexpr float kCellSize = 64.f; // metres a side, unless the bounds need larger
    static constexpr int kMostCells = 256;   // a side

private:
    int column(float x) const { return static_cast<int>(std::floor((x - origin_.x) / cell_)); }
    int row(float z) const { return static_cast<int>(std::floor((z - origin_.y) / cell_)); }

    std::vector<Cell> cells_;
    glm::vec2 origin_{0.f};
    float cell_ = kCellSize;
    int columns_ = 0, rows_ = 0;
    std::size_t count_ = 0;
};

} // namespace eng::render
