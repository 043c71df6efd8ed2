#pragma once

#include <memory>
#include <span>

#include "engine/base/math.hpp"

namespace eng {

// Picks a velocity across the ground near a wanted one that keeps a moving disc clear of
// other moving discs for a while: Detour's obstacle avoidance, sampled around the wanted
// velocity. World metres and metres per second; only x and z count, y is left at 0.
class VelocityAvoidance {
public:
    struct Disc {
        Vec3 position{0.f};
        Vec3 velocity{0.f};
        float radius = 1.f;
    };

    explicit VelocityAvoidance(int maxOthers = 8);
    ~VelocityAvoidance();
    VelocityAvoidance(VelocityAvoidance&&) noexcept;
    VelocityAvoidance& operator=(VelocityAvoidance&&) noexcept;

    // The velocity, at most `maxSpeed` fast, that `self` should take to keep clear of
    // `others` over the next `horizonSeconds` while staying near `wanted`. Discs beyond the
    // first maxOthers are left out.
    Vec3 choose(const Disc& self, Vec3 wanted, float maxSpeed, std::span<const Disc> others, float horizonSeconds);

private:
    struct Query;
    std::unique_ptr<Query> query_;
    int maxOthers_;
};

} // namespace eng
