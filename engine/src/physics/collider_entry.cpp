/*
 * Keeps one collider in the Bullet world as a static object of its own, from constructor to
 * destructor. Later moves go through takePlacement, whose result tells the caller whether
 * refreshBounds must follow.
 */
#include "collider_entry.hpp"

#include "bullet_math.hpp"

namespace eng::physics_detail {

// The shape must not be null. turnsInItsBounds_ reads the member shape_ because the parameter is
// already moved from, so shape_ must stay declared before it.
ColliderEntry::ColliderEntry(btCollisionWorld& world, Kind kind, const ColliderSlot& slot, Vec3 center, Vec3 origin,
                             std::unique_ptr<btCollisionShape> shape)
    : Entry(kind), world_(world), center_(center),
      origin_(btQuaternion::getIdentity(), toBt(origin)), shape_(std::move(shape)),
      turnsInItsBounds_(shape_->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    colliders_.push_back(slot.id);
    body_ = slot.body;
    group_ = slot.layerBit;
    object_.setCollisionShape(shape_.get());
    // Bullet stores a void pointer, so the cast fixes the type it must be read back as.
    object_.setUserPointer(static_cast<Entry*>(this));
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (kind == Kind::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (shape_->isConcave()) flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK; // seam smoothing
    object_.setCollisionFlags(flags);
    // Placed before joining the world, so the first bounds are right; without an object the
    // transform stays at identity.
    if (GameObject* o = slot.object.get()) object_.setWorldTransform(worldPlacement(*o, center_) * origin_);
    world_.addCollisionObject(&object_, static_cast<int>(group_), -1);
    // Asleep as Bullet keeps its own static bodies: a step then leaves the bounds alone, and
    // the mirror refreshes them when the object moves.
    object_.setActivationState(ISLAND_SLEEPING);
}

ColliderEntry::~ColliderEntry() { world_.removeCollisionObject(&object_); }

bool ColliderEntry::takePlacement(const GameObject& object) {
    const btTransform placement = worldPlacement(object, center_) * origin_;
    const btTransform& current = object_.getWorldTransform();
    if (placement == current) return false;
    // Must be worked out before setWorldTransform, since current refers to the transform being
    // replaced. A sphere off the collider's centre shifts its origin when the object turns, so its
    // bounds move too.
    const bool boundsMove = !turnsInItsBounds_ || placement.getOrigin() != current.getOrigin();
    object_.setWorldTransform(placement);
    return boundsMove;
}

void ColliderEntry::refreshBounds() { world_.updateSingleAabb(&object_); }

} // namespace eng::physics_detail
