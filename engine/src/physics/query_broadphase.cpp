/*
 * Keeps a second bounding volume tree of non-trigger objects in step with Bullet's own. Creating,
 * moving and destroying a proxy goes to the base class and, for solid ones, to this tree, with a
 * map from proxy to leaf joining the two. A ray walks the second tree only while a SolidOnly guard
 * has set the switch.
 */
#include "query_broadphase.hpp"

#include <utility>

#include <btBulletCollisionCommon.h>

#include "entry.hpp"

namespace eng::physics_detail {

namespace {
bool isTrigger(void* userPtr) {
    const Entry* entry = entryOf(static_cast<const btCollisionObject*>(userPtr));
    return entry && entry->kind() == Entry::Kind::Trigger;
}

// Hands each leaf the walk reaches to Bullet's ray callback, as the base class's own walk does.
struct ProxyVisit final : btDbvt::ICollide {
    explicit ProxyVisit(btBroadphaseRayCallback& callback) : callback(callback) {}
    void Process(const btDbvtNode* leaf) override { callback.process(static_cast<btBroadphaseProxy*>(leaf->data)); }
    btBroadphaseRayCallback& callback;
};
} // namespace

QueryBroadphase::~QueryBroadphase() { solid_.clear(); }

btBroadphaseProxy* QueryBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                                void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                                btDispatcher* dispatcher) {
    btBroadphaseProxy* proxy = btDbvtBroadphase::createProxy(aabbMin, aabbMax, shapeType, userPtr, collisionFilterGroup,
                                                             collisionFilterMask, dispatcher);
    // The kind is read only here: an object that becomes a trigger, or stops being one, needs a
    // new proxy.
    if (!isTrigger(userPtr)) solidLeaves_[proxy] = solid_.insert(btDbvtVolume::FromMM(aabbMin, aabbMax), proxy);
    return proxy;
}

void QueryBroadphase::destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) {
    // The leaf goes first, since the base class frees the proxy it points to.
    if (auto leaf = solidLeaves_.find(proxy); leaf != solidLeaves_.end()) {
        solid_.remove(leaf->second);
        solidLeaves_.erase(leaf);
    }
    btDbvtBroadphase::destroyProxy(proxy, dispatcher);
}

void QueryBroadphase::setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                              btDispatcher* dispatcher) {
    btDbvtBroadphase::setAabb(proxy, aabbMin, aabbMax, dispatcher);
    const auto leaf = solidLeaves_.find(proxy);
    if (leaf == solidLeaves_.end()) return;
    const btDbvtVolume& now = leaf->second->volume;
    // Unchanged bounds leave the tree alone, which spares work for objects at rest.
    if (now.Mins() == aabbMin && now.Maxs() == aabbMax) return;
    btDbvtVolume volume = btDbvtVolume::FromMM(aabbMin, aabbMax);
    solid_.update(leaf->second, volume);
}

void QueryBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                              const btVector3& aabbMin, const btVector3& aabbMax) {
    if (!solidOnly_) return btDbvtBroadphase::rayTest(rayFrom, rayTo, callback, aabbMin, aabbMax);
    ProxyVisit visit(callback);
    solid_.rayTestInternal(solid_.m_root, rayFrom, rayTo, callback.m_rayDirectionInverse, callback.m_signs,
                           callback.m_lambda_max, aabbMin, aabbMax, stack_, visit);
}

QueryBroadphase::SolidOnly::SolidOnly(QueryBroadphase* broadphase, bool solidOnly)
    : broadphase_(solidOnly ? broadphase : nullptr) {
    // The old value is kept so that an inner guard's end does not switch off an outer one.
    if (broadphase_) was_ = std::exchange(broadphase_->solidOnly_, true);
}

QueryBroadphase::SolidOnly::~SolidOnly() {
    if (broadphase_) broadphase_->solidOnly_ = was_;
}

} // namespace eng::physics_detail
