#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "gl_handle.hpp"
#include "gpu_mesh.hpp"
#include "particle_renderer.hpp"
#include "shader_program.hpp"
#include "terrain_renderer.hpp"
#include "texture_cache.hpp"

namespace eng {
class Engine;
struct QualityLevel;
} // namespace eng

namespace eng::render {

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;   // meshes drawn in the main pass
    int culled = 0;      // meshes outside the view or beyond the draw distance, terrain chunks outside the view
    std::size_t particles = 0;
};

// The camera of a frame, for the renderer and for projecting world points in tests.
struct View {
    glm::mat4 view{1.f};
    glm::mat4 projection{1.f};
    glm::vec3 position{0.f};
    glm::vec3 forward{0.f, 0.f, 1.f};
    bool valid = false;
};
View viewOf(Engine& engine, glm::ivec2 size);

// Draws the 3D scene of the engine's RenderWorld into the bound framebuffer: the sky, the
// sun's shadow map, terrains, opaque meshes batched by mesh and material into instanced
// draws, see-through meshes after them, then particles.
class SceneRenderer {
public:
    SceneRenderer(Engine& engine);
    ~SceneRenderer();
    FrameStats draw(glm::ivec2 size, const QualityLevel& quality);
    bool softwareRenderer() const { return softwareRenderer_; } // Mesa's llvmpipe or softpipe

    struct Batch;

private:
    void drawShadowMap(const std::vector<Batch>& batches, const glm::mat4& lightViewProj, int size, FrameStats& stats);
    void ensureShadowMap(int size);

    Engine& engine_;
    MeshLibrary meshes_;
    TextureCache textures_;
    ShaderProgram lit_, terrain_, depth_, sky_;
    GlVertexArray emptyVao_;
    GlBuffer instances_;
    GlFramebuffer shadowFbo_;
    GlTexture shadowMap_;
    int shadowSize_ = 0;
    bool softwareRenderer_ = false;
    ParticleRenderer particles_;
    TerrainRenderer terrains_;
};

} // namespace eng::render
