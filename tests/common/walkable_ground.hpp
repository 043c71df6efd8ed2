#pragma once

#include <memory>

#include "engine/engine.hpp"
#include "engine/base/math.hpp"
#include "engine/navigation/nav_mesh.hpp"

namespace test {

// An area of the ground plan, world metres.
struct Region {
    float x0, x1, z0, z1;
    bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
};

// The height of the first solid surface below `p` (triggers aside); -1000 when there is none.
float groundBelow(eng::Engine& engine, eng::Vec3 p);

// A navigation mesh of what a rider can ride on in the region: every active static solid box
// and terrain cell there ("Props" are obstacles). Ground boxes larger than the region are cut to
// it, so the bake stays small. Fails the test and returns nullptr when nothing is walkable.
std::unique_ptr<eng::NavMesh> walkableGround(eng::Engine& engine, const Region& region);

} // namespace test
