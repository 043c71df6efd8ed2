/*
 * Cuts a height grid into chunk meshes and gives the helpers that pick a chunk's detail and box it
 * in world space. All detail steps of a chunk index the same vertices, so changing detail means
 * only drawing another index list. `buildTerrainChunks` lays down the samples first, then the
 * skirt copies, then the triangles of each step, in that order because the later parts refer to
 * the earlier ones by index.
 */
#include "terrain_mesh.hpp"

#include <algorithm>

#include "engine/looks/terrain.hpp"

namespace eng::render {

namespace {

// Normal of the surface at a sample from its neighbours (one-sided at the border).
glm::vec3 normalAt(const TerrainData& d, int x, int z) {
    // Clamping leaves two cells between the samples inside the grid and one at its border, and the
    // divisor follows, so the slope stays height per metre.
    const int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, d.width);
    const int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, d.depth);
    const float dx = (d.heightAt(x1, z) - d.heightAt(x0, z)) / (static_cast<float>(x1 - x0) * d.cellSize);
    const float dz = (d.heightAt(x, z1) - d.heightAt(x, z0)) / (static_cast<float>(z1 - z0) * d.cellSize);
    return glm::normalize(glm::vec3(-dx, 1.f, -dz));
}

// 0, step, 2 step, ... and always the last sample, so that a piece of odd size is covered.
std::vector<int> stepped(int cells, int step) {
    // Ten cells at step 4 give 0, 4, 8, 10; a step wider than the piece leaves just its two ends.
    std::vector<int> at;
    for (int i = 0; i < cells; i += step) at.push_back(i);
    at.push_back(cells);
    return at;
}

} // namespace

std::vector<TerrainChunkData> buildTerrainChunks(const TerrainData& data, int cellsPerChunk) {
    std::vector<TerrainChunkData> chunks;
    const std::size_t samples = static_cast<std::size_t>(data.width + 1) * static_cast<std::size_t>(data.depth + 1);
    // A grid that fails these checks yields no chunks: the loops below index `heights` by width
    // and depth, and a `cellsPerChunk` of 0 would never advance them.
    if (data.width < 1 || data.depth < 1 || data.heights.size() != samples || cellsPerChunk < 1) return chunks;
    for (int z0 = 0; z0 < data.depth; z0 += cellsPerChunk)
        for (int x0 = 0; x0 < data.width; x0 += cellsPerChunk) {
            // The last piece takes what remains: 100 cells cut by 64 give pieces of 64 and 36.
            const int cellsX = std::min(cellsPerChunk, data.width - x0), cellsZ = std::min(cellsPerChunk, data.depth - z0);
            TerrainChunkData chunk;
            auto& vertices = chunk.mesh.vertices;
            chunk.low = glm::vec3(x0 * data.cellSize, data.heightAt(x0, z0), z0 * data.cellSize);
            chunk.high = chunk.low;
            for (int z = z0; z <= z0 + cellsZ; ++z)
                for (int x = x0; x <= x0 + cellsX; ++x) {
                    const glm::vec3 p(static_cast<float>(x) * data.cellSize, data.heightAt(x, z), static_cast<float>(z) * data.cellSize);
                    // `normalAt` works on the whole grid and looks across the piece's edge, so two
                    // neighbours get the same normal along their shared border.
                    vertices.push_back({p, normalAt(data, x, z), {static_cast<float>(x) / data.width, static_cast<float>(z) / data.depth}});
                    chunk.low = glm::min(chunk.low, p);
                    chunk.high = glm::max(chunk.high, p);
                }
            const auto row = static_cast<std::uint32_t>(cellsX + 1);
            auto at = [&](int x, int z) { return static_cast<std::uint32_t>(z) * row + static_cast<std::uint32_t>(x); };

            // The skirt: the border samples again, one metre below the piece's lowest point.
            std::vector<std::uint32_t> skirtOf(vertices.size(), 0);
            // Taken before the loop, which appends to the same vector; otherwise the copies would
            // be walked as samples too.
            const std::size_t gridVertices = vertices.size();
            for (std::size_t i = 0; i < gridVertices; ++i) {
                const int x = static_cast<int>(i % row), z = static_cast<int>(i / row);
                if (x != 0 && x != cellsX && z != 0 && z != cellsZ) continue;
                Vertex hanging = vertices[i];
                hanging.position.y = chunk.low.y - 1.f;
                skirtOf[i] = static_cast<std::uint32_t>(vertices.size());
                vertices.push_back(hanging);
            }

            for (std::size_t s = 0; s < kTerrainSteps.size(); ++s) {
                auto& indices = chunk.steps[s];
                const std::vector<int> xs = stepped(cellsX, kTerrainSteps[s]), zs = stepped(cellsZ, kTerrainSteps[s]);
                for (std::size_t j = 0; j + 1 < zs.size(); ++j)
                    for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                        // `b` lies along +Z from `a` and `c` along +X, so both triangles wind
                        // counter-clockwise seen from above.
                        const std::uint32_t a = at(xs[i], zs[j]), b = at(xs[i], zs[j + 1]), c = at(xs[i + 1], zs[j]),
                                            d = at(xs[i + 1], zs[j + 1]);
                        for (std::uint32_t k : {a, b, c, c, b, d}) indices.push_back(k);
                    }
                // Takes border vertices only, since `skirtOf` holds 0 for inner ones. The wall
                // follows the edges of the current step, so its top meets the simplified surface
                // exactly.
                auto skirt = [&](std::uint32_t a, std::uint32_t b) {
                    for (std::uint32_t k : {a, skirtOf[a], b, b, skirtOf[a], skirtOf[b]}) indices.push_back(k);
                };
                for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
                    skirt(at(xs[i], 0), at(xs[i + 1], 0));
                    skirt(at(xs[i], cellsZ), at(xs[i + 1], cellsZ));
                }
                for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
                    skirt(at(0, zs[j]), at(0, zs[j + 1]));
                    skirt(at(cellsX, zs[j]), at(cellsX, zs[j + 1]));
                }
            }
            chunk.mesh.indices = chunk.steps[0];
            chunks.push_back(std::move(chunk));
        }
    return chunks;
}

// Returns an index into `kTerrainSteps`, not the step itself. With 1 m cells at 60 m the limit is
// 2.4 m: step 2 fits, step 4 does not, so the result is 1.
std::size_t terrainStepFor(float distance, float cellSize) {
    constexpr float kDetail = 0.04f; // largest triangle side per metre of distance
    std::size_t step = 0;
    while (step + 1 < kTerrainSteps.size() && static_cast<float>(kTerrainSteps[step + 1]) * cellSize <= distance * kDetail) ++step;
    return step;
}

void worldBounds(const glm::mat4& model, glm::vec3 low, glm::vec3 high, glm::vec3& worldLow, glm::vec3& worldHigh) {
    worldLow = glm::vec3(1e30f);
    worldHigh = glm::vec3(-1e30f);
    // The three bits of `i` pick the corner: 5 is high x, low y, high z. All eight are needed
    // because a rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner(i & 1 ? high.x : low.x, i & 2 ? high.y : low.y, i & 4 ? high.z : low.z);
        const glm::vec3 p(model * glm::vec4(corner, 1.f));
        worldLow = glm::min(worldLow, p);
        worldHigh = glm::max(worldHigh, p);
    }
}

} // namespace eng::render
