/*
 * Decides which pairs of entries are worth testing. The broadphase filter checks layer masks first
 * and then applies the solid rule; the trigger rule is separate, because the solid rule turns down
 * every trigger.
 */
#include "pair_rules.hpp"

#include <btBulletCollisionCommon.h>

#include "entry.hpp"

namespace eng::physics_detail {

bool solidPairWanted(const Entry& a, const Entry& b) {
    if (&a == &b || a.kind() == Entry::Kind::Trigger || b.kind() == Entry::Kind::Trigger) return false;
    if (!a.hasColliders() || !b.hasColliders()) return false;
    // Body 0 means none, so two entries without a body are not taken for parts of one.
    if (a.body() != 0 && a.body() == b.body()) return false;
    return a.dynamic() || b.dynamic();
}

bool triggerPairWanted(const Entry& trigger, const Entry& other) {
    // Different bodies, or a body and static geometry; never two static entries.
    return &trigger != &other && other.hasColliders() && trigger.body() != other.body();
}

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const {
    // Both sides must accept the other's group; one refusal is enough to drop the pair.
    if (!(a->m_collisionFilterGroup & b->m_collisionFilterMask) || !(b->m_collisionFilterGroup & a->m_collisionFilterMask))
        return false;
    const Entry* first = entryOf(static_cast<const btCollisionObject*>(a->m_clientObject));
    const Entry* second = entryOf(static_cast<const btCollisionObject*>(b->m_clientObject));
    return first && second && solidPairWanted(*first, *second);
}

} // namespace eng::physics_detail
