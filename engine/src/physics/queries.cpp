/*
 * Answers rays, sphere sweeps and sphere overlaps from Bullet's world. Each query builds a filter
 * and a result callback that live only for that call. The filter is asked twice: per object while
 * Bullet searches, to save exact tests, and per collider once a hit is found, because one compound
 * can hold colliders that differ in layer or owner. Rays and sweeps keep the nearest accepted hit
 * and describe it in engine types; overlaps gather objects. The mirror must have placed its
 * waiting colliders before.
 */
#include "queries.hpp"

#include <algorithm>

#include "bullet_math.hpp"
#include "engine/physics/collider.hpp"
#include "layer_table.hpp"
#include "query_broadphase.hpp"
#include "scene_mirror.hpp"

namespace eng::physics_detail {

namespace {

// Which colliders a query may report, at the level of Bullet objects and of their parts.
class HitFilter {
public:
    HitFilter(const SceneMirror& mirror, const QueryFilter& filter, std::uint32_t ignoredLayers)
        : mirror_(mirror), filter_(filter), ignoredLayers_(ignoredLayers) {}

    // A coarse test: passing it only means that some part of the object might count, and accept
    // has the last word.
    bool mayHit(const btBroadphaseProxy* proxy) const {
        const Entry* entry = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!entry || !entry->hasColliders()) return false;
        if (entry->kind() == Entry::Kind::Trigger && !filter_.hitTriggers) return false;
        // A body's group joins the bits of its colliders, so it is left out only if each of its
        // layers is ignored: group 0b0110 with 0b0010 ignored leaves 0b0100, and the object stays
        // in.
        if ((static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & ~ignoredLayers_) == 0) return false;
        // A query from inside a vehicle starts in the vehicle's own body: leave out an object
        // none of whose colliders could be reported before Bullet works out where it is hit.
        if (!filter_.ignoreHierarchy) return true;
        return std::any_of(entry->colliders().begin(), entry->colliders().end(), [&](ColliderId id) {
            const ColliderSlot* slot = mirror_.slot(id);
            // A collider listed by the entry may have left it since; its slot then no longer names
            // this entry.
            return slot && slot->entry == entry && acceptable(*slot);
        });
    }

    // Null means the hit must be passed over: the object has no collider there, or that collider
    // is ruled out.
    const ColliderSlot* accept(const btCollisionObject* object, int childIndex) const {
        const ColliderSlot* slot = mirror_.slotAt(object, childIndex);
        return slot && acceptable(*slot) ? slot : nullptr;
    }

private:
    bool acceptable(const ColliderSlot& slot) const {
        if (slot.layerBit & ignoredLayers_) return false;
        const Collider* collider = slot.collider.get();
        const GameObject* owner = slot.object.get();
        if (!collider || !owner || (collider->isTrigger() && !filter_.hitTriggers)) return false;
        const GameObject* skip = filter_.ignoreHierarchy;
        // The ignored hierarchy is the named object itself and everything below it.
        return !skip || (owner != skip && !owner->isDescendantOf(*skip));
    }

    const SceneMirror& mirror_;
    const QueryFilter& filter_;
    std::uint32_t ignoredLayers_;
};

// Needs a slot that accept returned, whose object is known to be alive: its layer is read without
// a check.
RaycastHit describe(const SceneMirror& mirror, const ColliderSlot& slot, Vec3 point, Vec3 normal, float distance) {
    RaycastHit hit;
    hit.object = slot.object.get();
    hit.collider = slot.collider.get();
    hit.body = mirror.bodyComponent(slot.body);
    hit.point = point;
    hit.normal = normal;
    hit.distance = distance;
    hit.layer = hit.object->layer();
    return hit;
}

// A compound reports its child in the triangle index, other shapes leave it to us.
int childIndexOf(const btCollisionWorld::LocalShapeInfo* info) { return info ? info->m_triangleIndex : -1; }

class NearestRay final : public btCollisionWorld::RayResultCallback {
public:
    explicit NearestRay(const HitFilter& filter) : filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.mayHit(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const ColliderSlot* slot = filter_.accept(result.m_collisionObject, childIndexOf(result.m_localShapeInfo));
        // Returning the unchanged fraction lets Bullet go on as if nothing was hit, so a collider
        // behind a rejected one can still be found.
        if (!slot || result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hit = slot;
        // Bullet says whether the normal is in world space; if not, the object's rotation brings
        // it there.
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }
    const ColliderSlot* hit = nullptr;
    btVector3 normal{0, 1, 0};

private:
    const HitFilter& filter_;
};

class NearestSweep final : public btCollisionWorld::ConvexResultCallback {
public:
    explicit NearestSweep(const HitFilter& filter) : filter_(filter) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.mayHit(proxy); }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
        const ColliderSlot* slot = filter_.accept(result.m_hitCollisionObject, childIndexOf(result.m_localShapeInfo));
        if (!slot || result.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        hit = slot;
        point = result.m_hitPointLocal; // Bullet gives it in world space
        normal = normalInWorldSpace ? result.m_hitNormalLocal
                                    : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        return m_closestHitFraction;
    }
    const ColliderSlot* hit = nullptr;
    btVector3 point{0, 0, 0};
    btVector3 normal{0, 1, 0};

private:
    const HitFilter& filter_;
};

class Overlaps final : public btCollisionWorld::ContactResultCallback {
public:
    Overlaps(const HitFilter& filter, const btCollisionObject& probe) : filter_(filter), probe_(probe) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override { return filter_.mayHit(proxy); }
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // Bullet also reports points that are still apart; a distance of 0 or less is a touch.
        if (point.getDistance() > 0.f) return 0.f;
        // The probe can come first or second, and the part index must be taken from the other
        // side.
        const bool probeFirst = first->getCollisionObject() == &probe_;
        const ColliderSlot* slot = probeFirst ? filter_.accept(second->getCollisionObject(), secondIndex)
                                              : filter_.accept(first->getCollisionObject(), firstIndex);
        if (!slot) return 0.f;
        GameObject* object = slot->object.get();
        // Several points or colliders of one object add it once.
        if (std::find(objects.begin(), objects.end(), object) == objects.end()) objects.push_back(object);
        return 0.f;
    }
    std::vector<GameObject*> objects;

private:
    const HitFilter& filter_;
    const btCollisionObject& probe_;
};

// A direction of almost no length cannot be normalised, and a NaN distance fails the comparison
// too.
bool usable(Vec3 direction, float maxDistance) { return maxDistance > 0.f && glm::length(direction) > 1e-6f; }

} // namespace

std::optional<RaycastHit> Queries::ray(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) const {
    if (!usable(direction, maxDistance)) return std::nullopt;
    const Vec3 end = origin + glm::normalize(direction) * maxDistance;
    HitFilter hits(mirror_, filter, layers_.mask(filter.ignoreLayers));
    NearestRay nearest(hits);
    // Must live through the ray test. With another broadphase the cast gives null and the guard
    // does nothing; the filter still drops the triggers.
    const QueryBroadphase::SolidOnly solid(dynamic_cast<QueryBroadphase*>(world_.getBroadphase()), !filter.hitTriggers);
    world_.rayTest(toBt(origin), toBt(end), nearest);
    if (!nearest.hit) return std::nullopt;
    // The fraction runs along the whole ray: 0.25 with a maximum distance of 20 is a hit at 5.
    const float fraction = nearest.m_closestHitFraction;
    return describe(mirror_, *nearest.hit, glm::mix(origin, end, fraction), glm::normalize(toVec3(nearest.normal)),
                    fraction * maxDistance);
}

std::optional<RaycastHit> Queries::sphere(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                          const QueryFilter& filter) const {
    if (!usable(direction, maxDistance) || radius <= 0.f) return std::nullopt;
    const Vec3 end = origin + glm::normalize(direction) * maxDistance;
    HitFilter hits(mirror_, filter, layers_.mask(filter.ignoreLayers));
    NearestSweep nearest(hits);
    const btSphereShape ball(radius);
    const btQuaternion still = btQuaternion::getIdentity();
    const QueryBroadphase::SolidOnly solid(dynamic_cast<QueryBroadphase*>(world_.getBroadphase()), !filter.hitTriggers);
    world_.convexSweepTest(&ball, btTransform(still, toBt(origin)), btTransform(still, toBt(end)), nearest);
    if (!nearest.hit) return std::nullopt;
    const float fraction = nearest.m_closestHitFraction;
    // The point lies on the surface that was hit, while the distance is how far the sphere's
    // centre travelled.
    return describe(mirror_, *nearest.hit, toVec3(nearest.point), glm::normalize(toVec3(nearest.normal)),
                    fraction * maxDistance);
}

std::vector<GameObject*> Queries::overlapSphere(Vec3 center, float radius, const QueryFilter& filter) const {
    if (radius <= 0.f) return {};
    HitFilter hits(mirror_, filter, layers_.mask(filter.ignoreLayers));
    btSphereShape ball(radius);
    // The probe is never added to the world; it lives on the stack for this one test.
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    Overlaps found(hits, probe);
    // No SolidOnly here, as that guard changes only rayTest; mayHit sorts out the triggers.
    world_.contactTest(&probe, found);
    return found.objects;
}

} // namespace eng::physics_detail
