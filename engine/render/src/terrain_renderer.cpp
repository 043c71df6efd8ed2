/*
 * Keeps terrain grids on the GPU and draws the chunks in view. `prepare` comes first in a frame:
 * it uploads what changed, tests the chunks and leaves its choices in `visible_`, which
 * `drawShadowCasters` and `draw` only read. Those choices hold plain pointers to terrains, uploads
 * and chunks, so the terrains must live until both passes are done. Each chunk has one vertex
 * buffer and one index buffer for all its detail steps, and a draw picks its step by offset and
 * count.
 */
#include "terrain_renderer.hpp"

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>

#include "engine/base/log.hpp"
#include "engine/looks/terrain.hpp"
#include "frustum.hpp"
#include "gpu_mesh.hpp"
#include "terrain_mesh.hpp"
#include "texture_cache.hpp"
#include "world_matrix.hpp"

namespace eng::render {

namespace {

constexpr GLuint kFirstLayerUnit = 2; // units 0 and 1: the mesh texture and the shadow map
// The layers take units 2 to 5, so this is the first one free after them; a larger `kMostLayers`
// would run into it.
constexpr GLuint kPaintUnit = 6;

// Without paint, a single texel stands in for the map: every uv reads it, which gives the first
// channel full weight and the others none.
GlTexture uploadPaint(const PaintMap& paint) {
    static const std::uint8_t firstLayerOnly[4] = {255, 0, 0, 0};
    GlTexture texture = makeTexture();
    glBindTexture(GL_TEXTURE_2D, texture.get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (paint.empty()) glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, firstLayerOnly);
    else glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, paint.width, paint.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, paint.rgba.data());
    // No mipmaps are made here, and OpenGL's default minifying filter expects them, so the texture
    // would be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// These constant values belong to the context and not to a vertex array, so one call serves all
// chunks of a terrain although each binds its own array.
void setModel(const glm::mat4& model) {
    for (GLuint i = 0; i < 4; ++i) glVertexAttrib4fv(3 + i, &model[static_cast<int>(i)][0]);
}

} // namespace

TerrainRenderer::TerrainRenderer(Log& log) : log_(log) {}
TerrainRenderer::~TerrainRenderer() = default;

// Returns the stored upload or rebuilds it in place. The key is an address that a later grid may
// reuse, so the weak pointer must still lead to this very data and the revision must match. Map
// entries do not move when others are added, so `prepare` may keep pointers to them.
TerrainRenderer::Uploaded& TerrainRenderer::uploadedFor(const std::shared_ptr<TerrainData>& data) {
    Uploaded& u = uploaded_[data.get()];
    if (u.source.lock() == data && u.revision == data->revision()) return u;
    u = Uploaded{};
    u.source = data;
    u.revision = data->revision();
    for (TerrainChunkData& built : buildTerrainChunks(*data, kCellsPerChunk)) {
        Chunk chunk;
        chunk.vao = makeVertexArray();
        chunk.vertices = makeBuffer();
        chunk.indices = makeBuffer();
        glBindVertexArray(chunk.vao.get());
        glBindBuffer(GL_ARRAY_BUFFER, chunk.vertices.get());
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(built.mesh.vertices.size() * sizeof(Vertex)), built.mesh.vertices.data(),
                     GL_STATIC_DRAW);
        std::vector<std::uint32_t> indices;
        // The index lists lie end to end. A full chunk has 64 * 64 * 6 + 4 * 64 * 6 = 26112
        // indices at step 1, so the next step starts at byte 104448.
        for (const auto& step : built.steps) {
            chunk.stepOffset.push_back(indices.size() * sizeof(std::uint32_t));
            chunk.stepCount.push_back(static_cast<GLsizei>(step.size()));
            indices.insert(indices.end(), step.begin(), step.end());
        }
        // The vertex array records this binding, so it has to be bound by now; `drawChunks` binds
        // nothing but the array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, chunk.indices.get());
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                     GL_STATIC_DRAW);
        setVertexLayout();
        // Attributes 3..6 (the model matrix) stay off: each draw sets their constant value.
        glBindVertexArray(0);
        chunk.low = built.low;
        chunk.high = built.high;
        u.chunks.push_back(std::move(chunk));
    }
    u.paint = uploadPaint(data->paint);
    ++uploads_;
    log_.info("terrain " + data->path + " uploaded in " + std::to_string(u.chunks.size()) + " chunks");
    return u;
}

int TerrainRenderer::prepare(const std::vector<Terrain*>& terrains, glm::vec3 eye, const Frustum& frustum, const Frustum* shadowFrustum) {
    visible_.clear();
    int culled = 0;
    std::set<const TerrainData*> used;
    for (const Terrain* terrain : terrains) {
        // A terrain skipped here does not count as a user of its grid. If no other terrain shows
        // that grid, it is erased below and uploaded again when the terrain returns.
        if (!terrain->enabled() || !terrain->terrainData) continue;
        const Uploaded& u = uploadedFor(terrain->terrainData);
        used.insert(terrain->terrainData.get());
        Visible v{terrain, &u, worldMatrix(terrain->gameObject()), {}, {}};
        // The longer of the scaled X and Z axes counts, so detail follows the most stretched
        // cells: 2 m cells scaled by 3 along Z count as 6 m.
        const float cell = terrain->terrainData->cellSize * std::max(glm::length(glm::vec3(v.model[0])), glm::length(glm::vec3(v.model[2])));
        for (const Chunk& chunk : u.chunks) {
            glm::vec3 low, high;
            worldBounds(v.model, chunk.low, chunk.high, low, high);
            // Clamping the eye into the box gives the box's nearest point; an eye inside it has
            // distance 0 and so gets the finest step.
            const float distance = glm::length(glm::clamp(eye, low, high) - eye);
            const Drawn drawn{&chunk, terrainStepFor(distance, cell), distance};
            if (frustum.seesBox(low, high)) v.chunks.push_back(drawn);
            else ++culled;
            // Tested apart from the view, since a chunk outside it can still throw a shadow into
            // it. Both passes use the same step, so the shadow comes from the same triangles as
            // the surface.
            if (shadowFrustum && shadowFrustum->seesBox(low, high)) v.shadowChunks.push_back(drawn);
        }
        std::stable_sort(v.chunks.begin(), v.chunks.end(), [](const Drawn& a, const Drawn& b) { return a.distance < b.distance; });
        // The flag belongs to the renderer, so the warning comes once in all, not once per
        // terrain.
        if (terrain->terrainData->layers.size() > static_cast<std::size_t>(kMostLayers) && !warnedLayers_) {
            warnedLayers_ = true;
            log_.warning("terrain " + terrain->terrainData->path + " has " + std::to_string(terrain->terrainData->layers.size()) +
                         " paint layers; the first " + std::to_string(kMostLayers) + " are drawn");
        }
        visible_.push_back(std::move(v));
    }
    // Grids no active terrain shows any more leave the GPU.
    std::erase_if(uploaded_, [&](const auto& entry) { return !used.contains(entry.first); });
    return culled;
}

// With an index buffer bound through the vertex array, OpenGL reads the last argument as a byte
// offset into that buffer, not as an address.
void TerrainRenderer::drawChunks(const std::vector<Drawn>& chunks, int& calls) {
    for (const Drawn& d : chunks) {
        glBindVertexArray(d.chunk->vao.get());
        glDrawElements(GL_TRIANGLES, d.chunk->stepCount[d.step], GL_UNSIGNED_INT, reinterpret_cast<void*>(d.chunk->stepOffset[d.step]));
        ++calls;
    }
}

// When `prepare` was given no shadow frustum, the lists are empty and this returns 0.
int TerrainRenderer::drawShadowCasters() const {
    int calls = 0;
    for (const Visible& v : visible_) {
        setModel(v.model);
        drawChunks(v.shadowChunks, calls);
    }
    return calls;
}

int TerrainRenderer::draw(const ShaderProgram& program, TextureCache& textures) const {
    int calls = 0;
    for (const Visible& v : visible_) {
        if (v.chunks.empty()) continue;
        const auto& layers = v.terrain->terrainData->layers;
        const int count = std::min(static_cast<int>(layers.size()), kMostLayers);
        glm::vec2 tileSizes[kMostLayers] = {glm::vec2(1.f), glm::vec2(1.f), glm::vec2(1.f), glm::vec2(1.f)};
        for (int i = 0; i < count; ++i) {
            const TerrainLayer& layer = layers[static_cast<std::size_t>(i)];
            tileSizes[i] = {std::max(layer.tileSizeX, 0.01f), std::max(layer.tileSizeZ, 0.01f)};
            glActiveTexture(GL_TEXTURE0 + kFirstLayerUnit + static_cast<GLuint>(i));
            // The cache may bind a texture itself while loading one. The layer's unit is already
            // active, so no other unit is disturbed, and this bind settles what it holds.
            glBindTexture(GL_TEXTURE_2D, layer.texture ? textures.get(layer.texture->path) : 0);
        }
        glActiveTexture(GL_TEXTURE0 + kPaintUnit);
        glBindTexture(GL_TEXTURE_2D, v.uploaded->paint.get());
        // Unit 0 becomes active again so that a later bind that names no unit does not replace the
        // paint map.
        glActiveTexture(GL_TEXTURE0);
        program.set("uLayerCount", count);
        for (int i = 0; i < kMostLayers; ++i) program.set(("uLayer" + std::to_string(i)).c_str(), static_cast<int>(kFirstLayerUnit) + i);
        glUniform2fv(program.uniform("uTileSize[0]"), kMostLayers, &tileSizes[0].x);
        program.set("uPaint", static_cast<int>(kPaintUnit));
        setModel(v.model);
        drawChunks(v.chunks, calls);
    }
    return calls;
}

} // namespace eng::render
