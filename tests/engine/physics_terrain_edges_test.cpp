/*
 * Checks that terrain edge data measured lazily, in pieces, matches what Bullet computes for the
 * whole heightfield in one pass. Each comparison builds random heights for a grid, lets WholeGrid
 * run Bullet's own generator as the reference, touches a lazy shape made from the same heights,
 * and compares map entries by key. The grids cover odd sizes, a negative scale and a width at
 * which entry keys repeat. Further checks make sure that one touch leaves most of the grid
 * unmeasured and that indices off the grid add nothing.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>

#include "heightfield_shape.hpp"

namespace {

using eng::physics_detail::OwnedHeightfieldShape;

struct Grid {
    const char* name;
    int cellsX;
    int cellsZ;
    btVector3 scaling;
};

// Wider than 1024 cells: Bullet files cells 1024 apart in a row under one edge entry.
const Grid kGrids[] = {{"small and odd-sized", 37, 23, {4.f, 1.f, 4.f}},
                       {"mirrored along X", 20, 18, {-2.f, 1.5f, 3.f}},
                       {"wider than Bullet's entry numbers", 1100, 6, {4.f, 1.f, 4.f}}};

// Fills one height per grid corner, so 37 by 23 cells give 38 * 24 = 912 values. The fixed seed
// repeats the same terrain on each call, and the values stay within the 0 to 6 range passed to
// both shapes.
std::vector<float> bumpyHeights(const Grid& grid) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> height(0.f, 6.f);
    std::vector<float> heights(static_cast<std::size_t>(grid.cellsX + 1) * (grid.cellsZ + 1));
    for (float& h : heights) h = height(random);
    heights[3] = heights[4] = heights[5] = 2.f; // a few flat seams among the bumps
    return heights;
}

std::unique_ptr<OwnedHeightfieldShape> lazyShape(const Grid& grid, const std::vector<float>& heights) {
    return std::make_unique<OwnedHeightfieldShape>(grid.cellsX + 1, grid.cellsZ + 1,
                                                   std::make_shared<const std::vector<float>>(heights), 0.f, 6.f,
                                                   grid.scaling);
}

// The edge information Bullet measures over the whole grid at once.
struct WholeGrid {
    // Bullet's shape keeps the pointer to the heights instead of copying them, so the vector must
    // outlive this object.
    WholeGrid(const Grid& grid, const std::vector<float>& heights)
        : shape(grid.cellsX + 1, grid.cellsZ + 1, heights.data(), 0.f, 6.f, 1, false) {
        // Has to come before the edge generation, which measures angles on the scaled triangles.
        shape.setLocalScaling(grid.scaling);
        btGenerateInternalEdgeInfo(&shape, &edges);
    }
    btHeightfieldTerrainShape shape;
    btTriangleInfoMap edges;
};

// Builds the map key from part and triangle. The shift runs on unsigned because large parts
// overflow: part 2129 (cell 1064, half 1) loses its top bit and gives the same key as part 81
// (cell 40, half 1).
int entryKey(int part, int triangle) { return static_cast<int>(static_cast<unsigned>(part) << 21) | triangle; }

::testing::AssertionResult sameEntry(const btTriangleInfoMap& expected, const btTriangleInfoMap& actual, int key) {
    const btTriangleInfo* want = expected.find(btHashInt(key));
    const btTriangleInfo* got = actual.find(btHashInt(key));
    if (!want) return ::testing::AssertionFailure() << "Bullet has no entry " << key;
    if (!got) return ::testing::AssertionFailure() << "no entry " << key;
    // Compares raw bytes, so even 0 and -0 count as different angles.
    if (std::memcmp(want, got, sizeof(btTriangleInfo)) != 0)
        return ::testing::AssertionFailure() << "entry " << key << " differs: flags " << got->m_flags << " vs "
                                             << want->m_flags << ", angles " << got->m_edgeV0V1Angle << " "
                                             << got->m_edgeV1V2Angle << " " << got->m_edgeV2V0Angle << " vs "
                                             << want->m_edgeV0V1Angle << " " << want->m_edgeV1V2Angle << " "
                                             << want->m_edgeV2V0Angle;
    return ::testing::AssertionSuccess();
}

TEST(TerrainEdges, MeasuredBlockByBlockTheyAreBitForBitThoseOfTheWholeGrid) {
    for (const Grid& grid : kGrids) {
        SCOPED_TRACE(grid.name);
        const std::vector<float> heights = bumpyHeights(grid);
        const WholeGrid whole(grid, heights);
        const auto lazy = lazyShape(grid, heights);
        EXPECT_EQ(lazy->edgeInfo().size(), 0) << "nothing is measured before it is touched";

        lazy->prepareAllEdges();

        // Equal sizes, together with finding each of Bullet's keys below, also rule out extra
        // entries in the lazy map.
        ASSERT_EQ(lazy->edgeInfo().size(), whole.edges.size());
        for (int i = 0; i < whole.edges.size(); ++i)
            ASSERT_TRUE(sameEntry(whole.edges, lazy->edgeInfo(), whole.edges.getKeyAtIndex(i).getUid1()));
    }
}

TEST(TerrainEdges, ATouchedTriangleGetsTheWholeGridsEntryAndFarBlocksStayUnmeasured) {
    const Grid& grid = kGrids[2];
    const std::vector<float> heights = bumpyHeights(grid);
    const WholeGrid whole(grid, heights);
    struct Touch {
        const char* where;
        int cellX;
        int cellZ;
        int half; // which of the cell's two triangles
    };
    const Touch touches[] = {{"the first cell", 0, 0, 0},
                             {"a block's last cell", 15, 5, 1},
                             {"the middle", 530, 3, 0},
                             {"below 1024 cells, sharing its entry", 40, 2, 1},
                             {"beyond 1024 cells, sharing its entry", 1064, 2, 1},
                             {"the last cell", grid.cellsX - 1, grid.cellsZ - 1, 1}};
    for (const Touch& touch : touches) {
        SCOPED_TRACE(touch.where);
        // A fresh shape for each touch, so that the size check below counts only what this one
        // touch measured.
        const auto lazy = lazyShape(grid, heights);
        const int part = 2 * touch.cellX + touch.half;

        lazy->prepareEdges(part, touch.cellZ);

        EXPECT_TRUE(sameEntry(whole.edges, lazy->edgeInfo(), entryKey(part, touch.cellZ)));
        EXPECT_LT(lazy->edgeInfo().size(), whole.edges.size() / 10);
    }
}

TEST(TerrainEdges, TrianglesOutsideTheGridAreIgnored) {
    const Grid& grid = kGrids[0];
    const auto lazy = lazyShape(grid, bumpyHeights(grid));
    // Valid parts run from 0 to 73 and valid rows from 0 to 22 here, so these are one step below
    // and one step past each range.
    for (auto [part, triangle] : {std::pair{-1, 0}, {0, -1}, {2 * grid.cellsX, 0}, {0, grid.cellsZ}})
        lazy->prepareEdges(part, triangle);
    EXPECT_EQ(lazy->edgeInfo().size(), 0);
}

} // namespace
