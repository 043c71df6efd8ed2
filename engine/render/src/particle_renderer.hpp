#pragma once

#include <map>
#include <random>
#include <vector>

#include <glm/glm.hpp>

#include "gl_handle.hpp"
#include "shader_program.hpp"

namespace eng {
class ParticleSystem;
class RenderWorld;
} // namespace eng

namespace eng::render {

// Simulates the particles of every active ParticleSystem in game time (a paused game holds
// them still) and draws them as camera-facing soft billboards, blended over the scene. The
// quality's density scales how many are emitted; the fewer are drawn larger by its inverse
// square root, so a trail or a cloud keeps its body at a lower level for less cost.
class ParticleRenderer {
public:
    ParticleRenderer();
    void update(const RenderWorld& world, float gameSeconds, float density);
    int draw(const glm::mat4& viewProj, glm::vec3 cameraRight, glm::vec3 cameraUp); // draw calls
    std::size_t liveParticles() const;

private:
    struct Particle {
        glm::vec3 position, velocity;
        float age, lifetime;
    };
    struct Emitter {
        std::vector<Particle> particles;
        float carry = 0.f; // fraction of a particle still to emit
        int bursts = 0;    // the system's bursts already thrown
        glm::vec3 lastOrigin{0.f};
        bool hasOrigin = false;
        bool seen = false;
    };
    struct BillboardVertex {
        glm::vec3 position;
        glm::vec2 corner;
        glm::vec4 color;
    };

    ShaderProgram program_;
    GlVertexArray vao_;
    GlBuffer buffer_;
    std::map<const ParticleSystem*, Emitter> emitters_;
    std::vector<const ParticleSystem*> order_;
    std::mt19937 random_{7};
    float sizeScale_ = 1.f; // fewer particles are drawn larger, so an effect keeps its body
};

} // namespace eng::render
