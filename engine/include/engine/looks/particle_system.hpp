#pragma once

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"
#include "engine/looks/render_world.hpp"

namespace eng {

// A particle effect: its emission state, which the game switches, and how its particles
// look, which the window reads to draw them (camera-facing billboards, simulated there).
class ParticleSystem : public Component {
public:
    static void reflect(TypeRegistry& types);
    bool playOnAwake = true;
    bool emitting = false;
    float rate = 40.f;                          // particles per second of game time
    float lifetime = 0.8f;                      // seconds of game time
    float startSpeed = 3.f;                     // metres per second along the object's -forward
    float spread = 25.f;                        // degrees of cone around the emission direction
    float startSize = 0.35f;                    // metres
    float endSize = 0.05f;
    Vec4 startColor{1.f, 0.8f, 0.3f, 1.f};      // sRGB and opacity over a particle's life
    Vec4 endColor{1.f, 0.2f, 0.05f, 0.f};
    float gravity = 0.f;                        // metres per second squared, downwards
    bool additive = true;                       // glows (fire, sparks); off: covers what is behind (dust, spray)
    int burstCount = 30;                        // particles of one Burst()
    int bursts = 0;                             // Burst() calls so far; the window emits each once

    void Play() { emitting = true; }
    void Stop() { emitting = false; }
    // Throws `burstCount` particles at once (a splash, sparks), already spread over the first
    // part of their flight, so a burst shows even in a frame the game stands still.
    void Burst() { ++bursts; }
    void onEnable() override;
    void onDisable() override;

private:
    SetEntry<ParticleSystem> entry_;
};

} // namespace eng
