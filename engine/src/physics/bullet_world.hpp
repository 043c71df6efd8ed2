#pragma once

#include <btBulletDynamicsCommon.h>

#include "pair_rules.hpp"

namespace eng::physics_detail {

// Bullet's world, except that a step refreshes the bounds of the bodies only: colliders of
// their own refresh theirs when they are placed or follow their objects, so those standing
// still cost nothing.
class StepWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override;
};

// The Bullet objects behind one physics world, built and torn down in the right order.
// Entries must leave the world before it goes.
class BulletWorld {
public:
    BulletWorld();
    BulletWorld(const BulletWorld&) = delete;
    BulletWorld& operator=(const BulletWorld&) = delete;

    btDiscreteDynamicsWorld& world() { return world_; }
    const btDiscreteDynamicsWorld& world() const { return world_; }

private:
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    PairFilter pairFilter_;
    StepWorld world_{&dispatcher_, &broadphase_, &solver_, &configuration_};
};

} // namespace eng::physics_detail
