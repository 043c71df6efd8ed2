/*
 * Links an Entry to its Bullet object in both directions.
 */
#include "entry.hpp"

#include <btBulletCollisionCommon.h>

namespace eng::physics_detail {

void Entry::setGroup(std::uint32_t layerBits) {
    // Stored even without a proxy, which an object has only while in a Bullet world.
    group_ = layerBits;
    if (btBroadphaseProxy* proxy = object().getBroadphaseHandle())
        proxy->m_collisionFilterGroup = static_cast<int>(layerBits);
}

Entry* entryOf(const btCollisionObject* object) {
    return object ? static_cast<Entry*>(object->getUserPointer()) : nullptr;
}

} // namespace eng::physics_detail
