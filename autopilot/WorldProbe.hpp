#pragma once

#include <optional>

#include "engine/base/math.hpp"

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace skyshift {

// What the autopilot sees of the world around the vehicle, through the physics world's rays:
// the ground, water and obstacles. It never moves anything.
class WorldProbe {
public:
    WorldProbe(eng::Engine& engine, const eng::GameObject& vehicle) : engine_(engine), vehicle_(vehicle) {}

    // World height of the solid ground below `point` (within 500 m), if any.
    std::optional<float> groundBelow(eng::Vec3 point) const;
    // Whether water (a volume tagged "Water") lies below `point`, above any solid ground.
    bool waterBelow(eng::Vec3 point) const;
    // Whether the ground path from `from` to `to` crosses water, looked at every few metres.
    bool waterBetween(eng::Vec3 from, eng::Vec3 to) const;
    // Metres to the first solid thing the rider would run into heading `headingDeg` from
    // `from`, within `reach` metres: not a slope one could ride up, not on the "Props" layer.
    std::optional<float> obstacleAhead(eng::Vec3 from, float headingDeg, float reach) const;
    // Metres ahead to the nearest other rider or runner (anything on a body) in the lane in
    // front: up to `ahead` metres along `headingDeg` and `halfWidth` metres to either side.
    std::optional<float> riderInLane(eng::Vec3 from, float headingDeg, float ahead, float halfWidth) const;

private:
    eng::Engine& engine_;
    const eng::GameObject& vehicle_;
};

} // namespace skyshift
