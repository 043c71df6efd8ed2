#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

namespace eng::physics_detail {

class Entry;

// Solid pairs worth the solver's time: two entries with colliders, at least one moved by the
// solver, never two parts of one body. Triggers are tested on their own after each step.
bool solidPairWanted(const Entry& a, const Entry& b);
// What a trigger may report: at least one side moves with a body, and not its own body.
bool triggerPairWanted(const Entry& trigger, const Entry& other);

// Bullet's broadphase asks this before it pairs two objects.
class PairFilter final : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override;
};

} // namespace eng::physics_detail
