#pragma once

#include <memory>

#include <btBulletCollisionCommon.h>

#include "entry.hpp"

namespace eng::physics_detail {

// One collider simulated on its own: it follows its object and never moves by itself.
// It is in the Bullet world for exactly as long as it exists.
class ColliderEntry final : public Entry {
public:
    // The shape's origin lies at `origin` from the collider's centre.
    ColliderEntry(btCollisionWorld& world, Kind kind, const ColliderSlot& slot, Vec3 center, Vec3 origin,
                  std::unique_ptr<btCollisionShape> shape);
    ~ColliderEntry() override;

    btCollisionObject& object() override { return object_; }
    void setBody(BodyId body) { body_ = body; }
    // Moves to the current placement of `object` (its own), if it changed; returns whether its
    // bounds in the broadphase must follow (then refreshBounds()). A sphere turning in place keeps them.
    bool takePlacement(const GameObject& object);
    void refreshBounds();

private:
    btCollisionWorld& world_;
    Vec3 center_;
    btTransform origin_;
    std::unique_ptr<btCollisionShape> shape_;
    btCollisionObject object_;
    bool turnsInItsBounds_; // its bounds do not depend on its rotation
};

} // namespace eng::physics_detail
