#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/scene/game_object.hpp"
#include "engine/base/math.hpp"

namespace eng::physics_detail {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform toBt(Vec3 position, Quat rotation) { return btTransform(toBt(rotation), toBt(position)); }
inline Vec3 toVec3(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat toQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }

// Placement of a point of the object given in local coordinates, with the object's rotation.
inline btTransform worldPlacement(const GameObject& object, Vec3 localPoint) {
    const Transform& t = object.transform();
    return toBt(t.transformPoint(localPoint), t.rotation());
}

// The product of the local scales up to the root; rotated, non-uniform parents skew in
// truth, which colliders do not follow.
inline Vec3 lossyScale(const GameObject& object) {
    Vec3 scale{1.f};
    for (const GameObject* o = &object; o; o = o->parent()) scale *= glm::abs(o->transform().localScale());
    return scale;
}

} // namespace eng::physics_detail
