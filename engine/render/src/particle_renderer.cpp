/*
 * Simulates particles on the CPU and draws them as quads turned to the camera. update ages what is
 * there, throws bursts and emits new particles; it leaves the systems of this frame in order_ and
 * the size factor in sizeScale_, which draw then turns into vertices. So update comes before draw,
 * and the systems must stay alive in between. The state of an emitter is keyed by its system's
 * address and goes, particles included, once the system is no longer in the world's list.
 */
#include "particle_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/animator.hpp"
#include "engine/game_object.hpp"
#include "engine/render_world.hpp"
#include "shaders.hpp"

namespace eng::render {

namespace {
// At six vertices a particle, this limits one emitter to 3600 vertices a frame.
constexpr std::size_t kMostPerEmitter = 600;
constexpr float kLongestStep = 10.f; // metres an emitter moves in a frame and still trails

// An approximate step from sRGB to linear light: 0.5 becomes about 0.22. Alpha is no colour and
// stays as it is.
glm::vec4 linear(glm::vec4 c) { return {glm::pow(glm::vec3(c), glm::vec3(2.2f)), c.a}; }
} // namespace

// The vertex array remembers the layout together with the buffer, so draw only has to refill the
// buffer. Locations 0, 1 and 2 are position, corner and colour, as the vertex shader must expect
// them.
ParticleRenderer::ParticleRenderer()
    : program_("particles", shaders::kParticleVertex, shaders::kParticleFragment), vao_(makeVertexArray()), buffer_(makeBuffer()) {
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), reinterpret_cast<void*>(offsetof(BillboardVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), reinterpret_cast<void*>(offsetof(BillboardVertex, corner)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(BillboardVertex), reinterpret_cast<void*>(offsetof(BillboardVertex, color)));
    glBindVertexArray(0);
}

void ParticleRenderer::update(const RenderWorld& world, float dt, float density) {
    // Emitters not marked again in the loop below are erased at the end.
    for (auto& [system, emitter] : emitters_) emitter.seen = false;
    order_.clear();
    // Fewer particles are drawn larger to cover the same area: density 0.25 leaves a quarter of
    // them at twice the size. Above 1 they do not shrink, and near 0 the root is skipped to avoid
    // a huge factor.
    sizeScale_ = density > 0.01f ? 1.f / std::sqrt(std::min(density, 1.f)) : 1.f;
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (const ParticleSystem* system : world.particles.items()) {
        auto [entry, added] = emitters_.try_emplace(system);
        Emitter& e = entry->second;
        if (added) e.bursts = system->bursts; // bursts thrown before it showed are over
        e.seen = true;
        order_.push_back(system);
        for (auto& p : e.particles) {
            p.age += dt;
            p.velocity.y -= system->gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.lifetime; });
        const Transform& t = system->gameObject().transform();
        const glm::vec3 origin = t.position(), back = -t.forward(), side = t.right(), up = t.up();
        // The sideways reach per unit of backward travel: 45 degrees gives 1. The tangent grows
        // without bound towards 90, hence the limit of 89.
        const float spread = std::tan(glm::radians(std::clamp(system->spread, 0.f, 89.f)));
        const float life = std::max(system->lifetime, 0.01f);
        auto direction = [&] { return glm::normalize(back + (side * unit(random_) + up * unit(random_)) * spread); };
        // The system's counter is compared, not counted down: any change throws one burst, however
        // far it moved.
        if (e.bursts != system->bursts) {
            e.bursts = system->bursts;
            const int count = static_cast<int>(std::lround(std::max(system->burstCount, 0) * density));
            for (int i = 0; i < count && e.particles.size() < kMostPerEmitter; ++i) {
                // Each already some way into its flight: the burst has its shape from its first frame.
                const glm::vec3 v = direction() * system->startSpeed * (0.6f + 0.4f * std::abs(unit(random_)));
                // Ages run from 0 to 0.3 of the lifetime, while the particle's own lifetime below
                // is at least half of it, so none is born expired. Position and speed include the
                // gravity of that time.
                const float age = life * 0.3f * (0.5f + 0.5f * unit(random_));
                const glm::vec3 fall{0.f, -0.5f * system->gravity * age * age, 0.f};
                e.particles.push_back({origin + v * age + fall, v - glm::vec3{0.f, system->gravity * age, 0.f}, age,
                                       life * (0.75f + 0.25f * unit(random_))});
            }
        }
        // A jump (a teleport, a respawn) starts afresh where the emitter is now.
        const bool moved = e.hasOrigin && glm::distance(e.lastOrigin, origin) < kLongestStep;
        const glm::vec3 from = moved ? e.lastOrigin : origin;
        e.lastOrigin = origin;
        e.hasOrigin = true;
        // The origin was noted before this exit, so an emitter switched on again does not trail
        // from where it stopped.
        if (!system->emitting || dt <= 0.f) continue;
        // The fraction of a particle is carried over, so low rates still emit: 50 a second at
        // 0.016 s gives 0.8, so none now and 0.8 kept; the next frame has 1.6, emits one and keeps
        // 0.6.
        const float due = e.carry + std::max(system->rate, 0.f) * density * dt;
        const int count = static_cast<int>(due);
        e.carry = due - static_cast<float>(count);
        // Spread over the frame along the emitter's path, each as old as the time since it left,
        // so a fast emitter leaves a trail rather than a clump per frame.
        for (int i = 0; i < count && e.particles.size() < kMostPerEmitter; ++i) {
            // With 4 particles f is 0.25, 0.5, 0.75 and 1: the last one starts at the current
            // origin with age 0.
            const float f = (static_cast<float>(i) + 1.f) / static_cast<float>(count);
            const float age = (1.f - f) * dt;
            const glm::vec3 v = direction() * system->startSpeed;
            e.particles.push_back({glm::mix(from, origin, f) + v * age, v, age, life * (0.75f + 0.25f * unit(random_))});
        }
    }
    std::erase_if(emitters_, [](const auto& entry) { return !entry.second.seen; });
}

// Returns the number of draw calls made, from 0 to 2. The camera's right and up vectors span the
// quads, which makes them face it.
int ParticleRenderer::draw(const glm::mat4& viewProj, glm::vec3 right, glm::vec3 up) {
    // Covering particles (dust, spray) first, then the glowing ones over them.
    std::vector<BillboardVertex> vertices;
    // Where the covering vertices end and the glowing ones begin, so one upload serves both draw
    // calls.
    std::size_t covering = 0;
    for (const bool additive : {false, true}) {
        for (const ParticleSystem* system : order_) {
            if (system->additive != additive) continue;
            const Emitter& e = emitters_[system];
            const glm::vec4 c0 = linear(system->startColor), c1 = linear(system->endColor);
            for (const auto& p : e.particles) {
                const float t = p.age / p.lifetime;
                const float size = glm::mix(system->startSize, system->endSize, t) * 0.5f * sizeScale_;
                const glm::vec4 color = glm::mix(c0, c1, t);
                const glm::vec3 r = right * size, u = up * size;
                const BillboardVertex quad[4] = {{p.position - r - u, {-1, -1}, color},
                                                 {p.position + r - u, {1, -1}, color},
                                                 {p.position + r + u, {1, 1}, color},
                                                 {p.position - r + u, {-1, 1}, color}};
                for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(quad[i]);
            }
        }
        if (!additive) covering = vertices.size();
    }
    if (vertices.empty()) return 0;
    program_.use();
    program_.set("uViewProj", viewProj);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BillboardVertex)), vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    // Particles are not sorted by depth, so they must not write it, or a near one drawn first
    // could hide those behind it. Writing is restored below, since the mask also blocks clearing
    // the depth buffer.
    glDepthMask(GL_FALSE);
    int calls = 0;
    if (covering > 0) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(covering));
        ++calls;
    }
    if (vertices.size() > covering) {
        // Adding light gives the same sum in any order, so the glowing ones need no sorting.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(covering), static_cast<GLsizei>(vertices.size() - covering));
        ++calls;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

std::size_t ParticleRenderer::liveParticles() const {
    std::size_t n = 0;
    for (const auto& [system, e] : emitters_) n += e.particles.size();
    return n;
}

} // namespace eng::render
