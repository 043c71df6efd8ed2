#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "mesh_data.hpp"

namespace eng {
struct TerrainData;
}

namespace eng::render {

// Detail steps of a chunk: every sample, every 2nd, 4th or 8th one along each axis.
inline constexpr std::array<int, 4> kTerrainSteps = {1, 2, 4, 8};

// One square piece of a terrain's grid, in the terrain's local metres. Vertex uv is the
// fraction of the whole grid (0..1 along X and Z), where the paint map is read. The vertices
// are the piece's samples, row by row, then a skirt: a copy of the border samples hanging
// below the piece, so that neighbours drawn at different steps show no cracks between them.
struct TerrainChunkData {
    MeshData mesh;                                        // indices: every sample (step 1)
    std::array<std::vector<std::uint32_t>, kTerrainSteps.size()> steps; // triangles at each step, skirt included
    glm::vec3 low{0.f}, high{0.f};                        // bounds of the samples
};

// Cuts the height grid into pieces of at most `cellsPerChunk` cells a side, so that each can
// be culled and simplified on its own; neighbouring pieces share their edge samples and normals.
std::vector<TerrainChunkData> buildTerrainChunks(const TerrainData& data, int cellsPerChunk);

// Which of kTerrainSteps to draw a chunk with, seen from `distance` metres when its cells are
// `cellSize` metres: triangles stay below about 4 % of the distance across.
std::size_t terrainStepFor(float distance, float cellSize);

// The box around a chunk's local bounds after `model`, for culling in world space.
void worldBounds(const glm::mat4& model, glm::vec3 low, glm::vec3 high, glm::vec3& worldLow, glm::vec3& worldHigh);

} // namespace eng::render
