#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "gl_handle.hpp"
#include "shader_program.hpp"

namespace eng {
class Log;
class Terrain;
struct TerrainData;
} // namespace eng

namespace eng::render {

class Frustum;
class TextureCache;

// Draws the active terrains: each terrain data's grid goes to the GPU once, in square chunks
// that are culled on their own and drawn with fewer triangles the farther they are, with its
// paint map as a texture; the main pass draws the nearest chunks first, so that hills hide
// what lies behind them before it is shaded. Both are uploaded again only when the data's revision changes. Layers (pictures and tile sizes) are read every frame, so
// repainting costs nothing but the new pictures' first upload.
class TerrainRenderer {
public:
    static constexpr int kCellsPerChunk = 64;
    static constexpr int kMostLayers = 4; // one paint map channel each

    explicit TerrainRenderer(Log& log);
    ~TerrainRenderer();

    // Uploads what changed and chooses the chunks seen from `eye` by `frustum` and by
    // `shadowFrustum` (when casting shadows), and the detail of each; returns the chunks culled.
    int prepare(const std::vector<Terrain*>& terrains, glm::vec3 eye, const Frustum& frustum, const Frustum* shadowFrustum);
    // The depth pass: the program in use reads the model matrix from attribute 3.
    int drawShadowCasters() const;
    // The main pass with `program` (the terrain shader, lighting already set) in use.
    int draw(const ShaderProgram& program, TextureCache& textures) const;

    int uploads() const { return uploads_; } // grids sent to the GPU since the start

private:
    struct Chunk {
        GlVertexArray vao;
        GlBuffer vertices, indices;
        std::vector<std::size_t> stepOffset; // bytes into `indices`, by detail step
        std::vector<GLsizei> stepCount;
        glm::vec3 low{0.f}, high{0.f};
    };
    struct Drawn {
        const Chunk* chunk;
        std::size_t step;
        float distance; // from the eye to the chunk's nearest point
    };
    struct Uploaded {
        std::weak_ptr<TerrainData> source;
        std::uint64_t revision = 0;
        std::vector<Chunk> chunks;
        GlTexture paint;
    };
    struct Visible {
        const Terrain* terrain;
        const Uploaded* uploaded;
        glm::mat4 model;
        std::vector<Drawn> chunks, shadowChunks;
    };
    Uploaded& uploadedFor(const std::shared_ptr<TerrainData>& data);
    static void drawChunks(const std::vector<Drawn>& chunks, int& calls);

    Log& log_;
    std::map<const TerrainData*, Uploaded> uploaded_;
    std::vector<Visible> visible_;
    int uploads_ = 0;
    bool warnedLayers_ = false;
};

} // namespace eng::render
