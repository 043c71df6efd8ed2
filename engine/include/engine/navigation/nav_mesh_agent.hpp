#pragma once

#include <vector>

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"

namespace eng {

class NavMeshSurface;

// Walks its object over the navmesh of the active NavMeshSurface (NavMeshSurface::active)
// towards a destination, along the corners of the shortest path, in game time. The object's
// origin is its feet: it is kept on the mesh surface and turned about +Y to face where it
// goes. An agent moved away from its path by other code plans again from where it is put.
// Agents do not avoid one another.
//
// Setting `destination` (the field or setDestination) plans a new path. An agent switched off
// stops where it is and drops its path; destinations given while it is off are ignored, and
// switching it on again leaves it standing until it gets a new one.
class NavMeshAgent : public Component {
public:
    // World metres. Left out of the scene it is where the agent stands; else the agent heads
    // there when it starts.
    Vec3 destination{kUnset};
    float speed = 3.5f;          // metres per second, top speed
    float acceleration = 8.f;    // metres per second squared, speeding up and braking
    float angularSpeed = 120.f;  // degrees per second of turning
    float stoppingDistance = 0.f; // metres short of the destination where it stops
    bool isStopped = false;      // true: brakes and holds, keeping its path

    // Plans a path from here to the mesh point nearest `target`; false (and no path) when the
    // agent is off (it logs a warning and ignores the order), there is no navmesh or either
    // end is off it.
    bool setDestination(Vec3 target);
    void resetPath(); // stands still where it is

    bool hasPath() const { return !corners_.empty(); }
    // Metres along the path still to walk; 0 without a path.
    float remainingDistance() const;
    Vec3 velocity() const { return velocity_; } // metres per second, last frame's movement
    const std::vector<Vec3>& pathCorners() const { return corners_; } // still ahead, the last is the end

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDisable() override;

private:
    NavMeshSurface* surface();
    void advance(float dt);
    void turnTowards(Vec3 direction, float dt);
    void stand();

    static constexpr Vec3 kUnset{3.0e38f, 3.0e38f, 3.0e38f};

    ComponentRef<NavMeshSurface> surface_;
    std::vector<Vec3> corners_;
    Vec3 requested_{0.f}; // the destination last acted on, to notice the field being written
    Vec3 placed_{0.f};    // world metres, where this agent last put itself
    Vec3 velocity_{0.f};
    float currentSpeed_ = 0.f; // metres per second along the path
    bool warnedNoMesh_ = false;
};

} // namespace eng
