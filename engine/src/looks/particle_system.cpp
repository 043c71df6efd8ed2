/*
 * Ties a particle system's place in the RenderWorld to its enabled state and registers its
 * settings and its Play, Stop and Burst methods.
 */
#include "engine/looks/particle_system.hpp"

#include "engine/engine.hpp"
#include "engine/scene/type_registry.hpp"

namespace eng {

void ParticleSystem::onEnable() {
    // With playOnAwake off, emitting is left as it stands rather than cleared, so a value set
    // beforehand survives.
    if (playOnAwake) emitting = true;
    entry_.join(RenderWorld::of(engine()).particles, this);
}

void ParticleSystem::onDisable() {
    // Emission does not resume by itself on the next enable unless playOnAwake is set.
    emitting = false;
    entry_.leave();
}

void ParticleSystem::reflect(TypeRegistry& types) {
    types.add<ParticleSystem>("ParticleSystem")
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("emitting", &ParticleSystem::emitting)
        .field("rate", &ParticleSystem::rate)
        .field("lifetime", &ParticleSystem::lifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("spread", &ParticleSystem::spread)
        .field("startSize", &ParticleSystem::startSize)
        .field("endSize", &ParticleSystem::endSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("endColor", &ParticleSystem::endColor)
        .field("gravity", &ParticleSystem::gravity)
        .field("additive", &ParticleSystem::additive)
        .field("burstCount", &ParticleSystem::burstCount)
        .field("bursts", &ParticleSystem::bursts)
        .op("Play", &ParticleSystem::Play)
        .op("Stop", &ParticleSystem::Stop)
        .op("Burst", &ParticleSystem::Burst);
}

} // namespace eng
