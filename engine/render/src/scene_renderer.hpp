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
class MeshRenderer;
struct QualityLevel;
} // namespace eng

namespace eng::render {

class StaticProps;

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
    struct StaticSlot {
        const MeshRenderer* first = nullptr; // carries the slot's mesh and material
        int part = -1;                       // a model's part, or -1: a plain mesh
        bool casts = false;                  // casts shadows
    };

private:
    void drawShadowMap(const std::vector<Batch>& batches, const glm::mat4& lightViewProj, int size, FrameStats& stats);
    void ensureShadowMap(int size);
    void fileStaticProps(const std::vector<MeshRenderer*>& renderers);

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
    std::unique_ptr<StaticProps> staticProps_; // the renderers that stand still, by area
    std::vector<StaticSlot> staticSlots_;
    std::uint64_t staticRevision_ = ~std::uint64_t{0};
};

} // namespace eng::render
