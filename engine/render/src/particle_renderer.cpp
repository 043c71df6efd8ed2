#include "particle_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/looks/animator.hpp"
#include "engine/looks/particle_system.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/looks/render_world.hpp"
#include "shaders.hpp"

namespace eng::render {

namespace {
constexpr std::size_t kMostPerEmitter = 600;

glm::vec4 linear(glm::vec4 c) { return {glm::pow(glm::vec3(c), glm::vec3(2.2f)), c.a}; }
} // namespace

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
    for (auto& [system, emitter] : emitters_) emitter.seen = false;
    order_.clear();
    std::uniform_real_distribution<float> unit(-1.f, 1.f);
    for (const ParticleSystem* system : world.particles.items()) {
        Emitter& e = emitters_[system];
        e.seen = true;
        order_.push_back(system);
        for (auto& p : e.particles) {
            p.age += dt;
            p.velocity.y -= system->gravity * dt;
            p.position += p.velocity * dt;
        }
        std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.lifetime; });
        if (!system->emitting || dt <= 0.f) continue;
        const Transform& t = system->gameObject().transform();
        const glm::vec3 origin = t.position(), back = -t.forward(), side = t.right(), up = t.up();
        const float spread = std::tan(glm::radians(std::clamp(system->spread, 0.f, 89.f)));
        e.carry += std::max(system->rate, 0.f) * density * dt;
        for (; e.carry >= 1.f; e.carry -= 1.f) {
            if (e.particles.size() >= kMostPerEmitter) continue;
            const glm::vec3 dir = glm::normalize(back + (side * unit(random_) + up * unit(random_)) * spread);
            const float life = std::max(system->lifetime, 0.01f);
            e.particles.push_back({origin, dir * system->startSpeed, 0.f, life * (0.75f + 0.25f * unit(random_))});
        }
    }
    std::erase_if(emitters_, [](const auto& entry) { return !entry.second.seen; });
}

int ParticleRenderer::draw(const glm::mat4& viewProj, glm::vec3 right, glm::vec3 up) {
    std::vector<BillboardVertex> vertices;
    for (const ParticleSystem* system : order_) {
        const Emitter& e = emitters_[system];
        const glm::vec4 c0 = linear(system->startColor), c1 = linear(system->endColor);
        for (const auto& p : e.particles) {
            const float t = p.age / p.lifetime;
            const float size = glm::mix(system->startSize, system->endSize, t) * 0.5f;
            const glm::vec4 color = glm::mix(c0, c1, t);
            const glm::vec3 r = right * size, u = up * size;
            const BillboardVertex quad[4] = {{p.position - r - u, {-1, -1}, color},
                                             {p.position + r - u, {1, -1}, color},
                                             {p.position + r + u, {1, 1}, color},
                                             {p.position - r + u, {-1, 1}, color}};
            for (int i : {0, 1, 2, 0, 2, 3}) vertices.push_back(quad[i]);
        }
    }
    if (vertices.empty()) return 0;
    program_.use();
    program_.set("uViewProj", viewProj);
    glBindVertexArray(vao_.get());
    glBindBuffer(GL_ARRAY_BUFFER, buffer_.get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(BillboardVertex)), vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return 1;
}

std::size_t ParticleRenderer::liveParticles() const {
    std::size_t n = 0;
    for (const auto& [system, e] : emitters_) n += e.particles.size();
    return n;
}

} // namespace eng::render
