/*
 * Picks a horizontal velocity that steers one disc around others, using Detour's adaptive
 * sampling. Each choose call empties the shared query and refills it, so no obstacles carry over,
 * but one instance cannot serve two threads at once.
 */
#include "engine/navigation/velocity_avoidance.hpp"

#include <algorithm>

#include <DetourObstacleAvoidance.h>

namespace eng {

struct VelocityAvoidance::Query {
    dtObstacleAvoidanceQuery detour;
};

namespace {
void put(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = 0.f;
    out[2] = v.z;
}
} // namespace

VelocityAvoidance::VelocityAvoidance(int maxOthers) : query_(std::make_unique<Query>()), maxOthers_(std::max(1, maxOthers)) {
    // The 0 reserves no wall segments; only circles are added.
    query_->detour.init(maxOthers_, 0);
}

// Defaulted here, where Query is complete, because unique_ptr must be able to delete it. A
// moved-from instance has a null query_ and cannot run choose.
VelocityAvoidance::~VelocityAvoidance() = default;
VelocityAvoidance::VelocityAvoidance(VelocityAvoidance&&) noexcept = default;
VelocityAvoidance& VelocityAvoidance::operator=(VelocityAvoidance&&) noexcept = default;

Vec3 VelocityAvoidance::choose(const Disc& self, Vec3 wanted, float maxSpeed, std::span<const Disc> others,
                               float horizonSeconds) {
    dtObstacleAvoidanceQuery& q = query_->detour;
    q.reset();
    // Discs past maxOthers_ are dropped by their place in the span, so the caller's order decides
    // which ones count.
    const std::size_t count = std::min(others.size(), static_cast<std::size_t>(maxOthers_));
    for (std::size_t i = 0; i < count; ++i) {
        float p[3], v[3];
        put(p, others[i].position);
        put(v, others[i].velocity);
        // The same velocity serves as the circle's current and desired one.
        q.addCircle(p, others[i].radius, v, v);
    }
    // Detour's crowd defaults of its highest quality, with the caller's horizon.
    dtObstacleAvoidanceParams params{};
    params.velBias = 0.4f;
    params.weightDesVel = 2.f;
    params.weightCurVel = 0.75f;
    params.weightSide = 0.75f;
    params.weightToi = 2.5f;
    params.horizTime = horizonSeconds;
    params.gridSize = 33;
    params.adaptiveDivs = 7;
    params.adaptiveRings = 3;
    params.adaptiveDepth = 3;
    float pos[3], vel[3], dvel[3], chosen[3] = {0.f, 0.f, 0.f};
    put(pos, self.position);
    put(vel, self.velocity);
    put(dvel, wanted);
    q.sampleVelocityAdaptive(pos, self.radius, maxSpeed, vel, dvel, chosen, &params);
    return {chosen[0], 0.f, chosen[2]};
}

} // namespace eng
