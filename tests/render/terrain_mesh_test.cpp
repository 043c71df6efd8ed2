// The terrain grid cut into chunks for drawing: every cell drawn once, seams that match, and
// bounds that hold what each chunk draws (culling relies on them).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/looks/terrain.hpp"
#include "frustum.hpp"
#include "terrain_mesh.hpp"

namespace {

// Makes (width + 1) * (depth + 1) heights, since samples sit on the corners of cells, stored row
// by row with x running fastest. The waves and the slight rise along x keep the ground uneven, so
// a wrong height or normal at a seam shows up.
eng::TerrainData hills(int width, int depth, float cellSize) {
    eng::TerrainData d;
    d.width = width;
    d.depth = depth;
    d.cellSize = cellSize;
    for (int z = 0; z <= depth; ++z)
        for (int x = 0; x <= width; ++x) d.heights.push_back(8.f * std::sin(x * 0.21f) * std::cos(z * 0.13f) + 0.05f * x);
    return d;
}

} // namespace

TEST(TerrainMeshTest, ChunksCoverEveryCellOnceAndAgreeOnTheirSeams) {
    struct Case {
        int width, depth, cellsPerChunk, chunks;
    };
    // Chunk counts are rounded up on each axis: 130 cells by 64 need 3 chunks and 70 need 2, so 6
    // in all. A 5 x 3 grid is smaller than one chunk and still gets one.
    const Case cases[] = {{130, 70, 64, 3 * 2}, {512, 512, 64, 8 * 8}, {5, 3, 64, 1}, {64, 64, 64, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.depth));
        const eng::TerrainData data = hills(c.width, c.depth, 2.5f);
        const auto chunks = eng::render::buildTerrainChunks(data, c.cellsPerChunk);
        ASSERT_EQ(static_cast<int>(chunks.size()), c.chunks);
        std::size_t skirts = 0;
        // Every sample, wherever it appears, has the grid's height and one normal.
        std::map<std::tuple<int, int>, glm::vec3> normals;
        for (const auto& chunk : chunks) {
            // The mesh's own index list is the finest detail step; the coarser ones use the same
            // vertices.
            EXPECT_EQ(chunk.mesh.indices, chunk.steps[0]);
            for (const auto& v : chunk.mesh.vertices) {
                // Rounding recovers the grid sample from the position despite float error in the
                // multiplication by the cell size.
                const int x = static_cast<int>(std::lround(v.position.x / data.cellSize));
                const int z = static_cast<int>(std::lround(v.position.z / data.cellSize));
                // Texture coordinates run from 0 to 1 over the whole grid, not over one chunk, so
                // neighbours agree at their border.
                EXPECT_NEAR(v.uv.x, static_cast<float>(x) / c.width, 1e-6f);
                EXPECT_NEAR(v.uv.y, static_cast<float>(z) / c.depth, 1e-6f);
                if (v.position.y < chunk.low.y) { // the skirt below the piece
                    // The chunk's bounds hold the surface only; the skirt hangs to a fixed 1 below
                    // the lowest point of its own chunk.
                    EXPECT_FLOAT_EQ(v.position.y, chunk.low.y - 1.f);
                    ++skirts;
                    continue;
                }
                ASSERT_FLOAT_EQ(v.position.y, data.heightAt(x, z));
                EXPECT_TRUE(glm::all(glm::greaterThanEqual(v.position, chunk.low)) && glm::all(glm::lessThanEqual(v.position, chunk.high)));
                // The first chunk to use a sample records its normal, and later ones must match it
                // exactly, or the lighting would break along the seam.
                const auto [it, fresh] = normals.emplace(std::make_tuple(x, z), v.normal);
                if (!fresh) {
                    EXPECT_EQ(it->second, v.normal) << "seam at " << x << "," << z;
                }
                EXPECT_GT(v.normal.y, 0.f);
            }
        }
        // No sample is missing: a grid of 130 x 70 cells has 131 * 71 = 9301.
        EXPECT_EQ(normals.size(), static_cast<std::size_t>(c.width + 1) * (c.depth + 1));
        EXPECT_GT(skirts, 0u);

        // At every detail step the triangles cover the whole grid once (seen from above the
        // skirts have no area), and coarser steps need fewer of them.
        for (std::size_t step = 0; step < eng::render::kTerrainSteps.size(); ++step) {
            SCOPED_TRACE("step " + std::to_string(eng::render::kTerrainSteps[step]));
            double area = 0.0;
            std::size_t triangles = 0;
            for (const auto& chunk : chunks) {
                const auto& indices = chunk.steps[step];
                ASSERT_EQ(indices.size() % 3, 0u);
                triangles += indices.size() / 3;
                for (std::size_t i = 0; i < indices.size(); i += 3) {
                    for (std::size_t k = 0; k < 3; ++k) ASSERT_LT(indices[i + k], chunk.mesh.vertices.size());
                    const glm::vec3 a = chunk.mesh.vertices[indices[i]].position, b = chunk.mesh.vertices[indices[i + 1]].position,
                                    d = chunk.mesh.vertices[indices[i + 2]].position;
                    // Half the cross product of two edges, seen in the x-z plane. A cell of 2.5 x
                    // 2.5 adds two triangles of 3.125, together 6.25. The absolute value makes the
                    // winding irrelevant.
                    area += std::abs((b.x - a.x) * (d.z - a.z) - (d.x - a.x) * (b.z - a.z)) * 0.5;
                }
                if (step > 0) {
                    EXPECT_LT(indices.size(), chunk.steps[step - 1].size());
                }
            }
            // For 130 x 70 cells the sum is 9100 * 6.25 = 56875, with 9.1 allowed for rounding;
            // the allowance grows with the number of cells.
            EXPECT_NEAR(area, static_cast<double>(c.width) * c.depth * data.cellSize * data.cellSize, 1e-3 * c.width * c.depth);
            if (step == 0) {
                EXPECT_GT(triangles, static_cast<std::size_t>(c.width) * c.depth * 2) << "every cell's two triangles and the skirts";
            }
        }
    }
}

TEST(TerrainMeshTest, FartherChunksAreDrawnCoarser) {
    struct Case {
        float distance, cellSize;
        int step;
    };
    // What counts is the distance measured in cells. 190 m at 4 m per cell is 47.5 cells and 900 m
    // at 20 m is 45, both drawn at full detail, while 52.5 and 55 cells get step 2. However far
    // away, step 8 is the coarsest here.
    const Case cases[] = {{0.f, 4.f, 1},    {190.f, 4.f, 1},   {210.f, 4.f, 2},    {450.f, 4.f, 4},   {900.f, 4.f, 8},
                          {1e6f, 4.f, 8},   {900.f, 20.f, 1},  {1100.f, 20.f, 2},  {2100.f, 20.f, 4}};
    // terrainStepFor() returns an index into kTerrainSteps, not the step itself.
    for (const Case& c : cases)
        EXPECT_EQ(eng::render::kTerrainSteps[eng::render::terrainStepFor(c.distance, c.cellSize)], c.step)
            << c.distance << " m, cells of " << c.cellSize << " m";
}

TEST(TerrainMeshTest, BrokenGridsGiveNoChunks) {
    eng::TerrainData noCells = hills(1, 1, 1.f);
    // The width is cleared after the heights were made, so the list is not empty and the missing
    // cells alone must be noticed.
    noCells.width = 0;
    eng::TerrainData shortHeights = hills(4, 4, 1.f);
    // A 4 x 4 grid needs 25 heights; this leaves 24.
    shortHeights.heights.pop_back();
    EXPECT_TRUE(eng::render::buildTerrainChunks(noCells, 64).empty());
    EXPECT_TRUE(eng::render::buildTerrainChunks(shortHeights, 64).empty());
}

TEST(TerrainMeshTest, OnlyChunksInFrontOfTheCameraAreSeen) {
    // A 2 km square in 8 x 8 chunks, seen from its middle looking along +X.
    const eng::TerrainData data = hills(512, 512, 4.f);
    const auto chunks = eng::render::buildTerrainChunks(data, 64);
    // 512 cells of 4 m make 2048 m, so moving the grid by half of that puts its middle at the
    // origin, under the camera.
    const glm::mat4 model = glm::translate(glm::mat4(1.f), glm::vec3(-1024.f, 0.f, -1024.f));
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0.f, 20.f, 0.f), glm::vec3(100.f, 20.f, 0.f), glm::vec3(0.f, 1.f, 0.f));
    // 60 degrees vertically at 16:9 is about 91 degrees across, roughly a quarter of the circle.
    // The far plane at 1500 m lies beyond the square's corners, some 1448 m away, so direction
    // decides what is seen, not range.
    const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(60.f), 16.f / 9.f, 0.1f, 1500.f);
    const eng::render::Frustum frustum(projection * view);
    int seen = 0;
    for (const auto& chunk : chunks) {
        glm::vec3 low, high;
        eng::render::worldBounds(model, chunk.low, chunk.high, low, high);
        const bool visible = frustum.seesBox(low, high);
        seen += visible;
        // Chunks that end at the camera's own x are left undecided by the 1 m margin; those
        // further back must be culled.
        if (high.x < -1.f) {
            EXPECT_FALSE(visible) << "behind the camera at x " << high.x;
        }
        if (low.x > 10.f && high.x < 1000.f && low.z < 0.f && high.z > 0.f) {
            EXPECT_TRUE(visible) << "straight ahead at x " << low.x;
        }
    }
    // Both ends matter: a frustum that rejects too much fails the first check, one that lets
    // nearly everything through fails the second.
    EXPECT_GT(seen, 4);
    EXPECT_LT(seen, 64 / 2);
}
