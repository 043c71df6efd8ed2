/*
 * Turns the state after a step into touches between solid colliders and overlaps with triggers.
 * Touches are read from the contact manifolds the dispatcher already holds. Overlaps are found by
 * separate queries, run only for the entries that forEachRiding visits. Both results are keyed by
 * pairs of collider ids, so repeated contacts of one pair merge into one record.
 */
#include "contact_scan.hpp"

#include "bullet_math.hpp"
#include "pair_rules.hpp"
#include "scene_mirror.hpp"

namespace eng::physics_detail {

namespace {

constexpr float kFirmDistance = 0.01f; // metres of gap still counted as touching

void scanTouches(btCollisionWorld& world, const SceneMirror& mirror, StepContacts& out) {
    btDispatcher& dispatcher = *world.getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        const Entry* entryA = entryOf(manifold.getBody0());
        const Entry* entryB = entryOf(manifold.getBody1());
        if (!entryA || !entryB) continue;
        for (int c = 0; c < manifold.getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold.getContactPoint(c);
            // A manifold belongs to two Bullet objects, and a compound may hold several colliders,
            // so the collider is looked up for each contact point.
            const ColliderSlot* a = mirror.slotAt(manifold.getBody0(), point.m_index0);
            const ColliderSlot* b = mirror.slotAt(manifold.getBody1(), point.m_index1);
            if (!a || !b) continue;
            const PairKey pair = pairOf(a->id, b->id);
            const float gap = point.getDistance();
            auto [found, fresh] = out.touches.try_emplace(pair);
            Touch& touch = found->second;
            touch.firm = touch.firm || gap <= kFirmDistance;
            // The contact with the smallest gap describes the touch. Gaps of 0.02, -0.01 and 0.005
            // make the second replace the first, while the third is skipped; the touch is firm
            // from the second on.
            if (!fresh && gap >= touch.gap) continue;
            // Bullet's normal points from B towards A.
            const Vec3 normal = toVec3(point.m_normalWorldOnB);
            touch.gap = gap;
            touch.info.point = (toVec3(point.m_positionWorldOnA) + toVec3(point.m_positionWorldOnB)) * 0.5f;
            // The stored normal points towards the first collider of the pair, whichever side
            // Bullet called A.
            touch.info.normal = a->id == pair.first ? normal : -normal;
            // Uses the velocities saved before the step, since the solver has already taken away
            // the impact speed. Sideways motion counts too.
            touch.info.relativeSpeed = glm::length(entryA->velocityBeforeStep() - entryB->velocityBeforeStep());
        }
    }
}

// Collects the colliders that overlap one trigger, for use in a Bullet contact query.
class TriggerProbe final : public btCollisionWorld::ContactResultCallback {
public:
    TriggerProbe(Entry& trigger, const SceneMirror& mirror, std::set<PairKey>& out)
        : trigger_(trigger), mirror_(mirror), out_(out) {}

    // Replaces Bullet's group and mask test with the trigger pair rules.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const Entry* other = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return other && triggerPairWanted(trigger_, *other);
    }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int firstIndex,
                             const btCollisionObjectWrapper* second, int, int secondIndex) override {
        // Bullet also reports points that are near but still apart; only a gap of zero or less is
        // an overlap.
        if (point.getDistance() > 0.f) return 0.f;
        // Bullet may pass the two objects in either order, so the trigger's side is checked for
        // each result.
        const bool triggerFirst = first->getCollisionObject() == &trigger_.object();
        const ColliderSlot* other = triggerFirst ? mirror_.slotAt(second->getCollisionObject(), secondIndex)
                                                 : mirror_.slotAt(first->getCollisionObject(), firstIndex);
        if (other) out_.insert(pairOf(trigger_.colliderAt(0), other->id));
        return 0.f;
    }

private:
    Entry& trigger_;
    const SceneMirror& mirror_;
    std::set<PairKey>& out_;
};

// The triggers that stand still and whose bounds meet the entry's: only something riding with
// a body can touch them.
class StillTriggers final : public btBroadphaseAabbCallback {
public:
    explicit StillTriggers(std::vector<Entry*>& out) : out_(out) {}
    bool process(const btBroadphaseProxy* proxy) override {
        Entry* entry = entryOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        // Triggers with a body are left out here. Returning true keeps the search going.
        if (entry && entry->kind() == Entry::Kind::Trigger && entry->body() == 0) out_.push_back(entry);
        return true;
    }

private:
    std::vector<Entry*>& out_;
};

} // namespace

StepContacts scanContacts(btCollisionWorld& world, SceneMirror& mirror) {
    StepContacts contacts;
    scanTouches(world, mirror, contacts);
    std::vector<Entry*> still;
    mirror.forEachRiding([&](Entry& rider) {
        btCollisionObject& object = rider.object();
        if (rider.kind() == Entry::Kind::Trigger) {
            TriggerProbe probe(rider, mirror, contacts.overlaps);
            // A riding trigger is tested against the whole world, so it finds still and moving
            // partners alike.
            world.contactTest(&object, probe);
        }
        btVector3 low, high;
        // Computed from the current placement, not from bounds that the broadphase may have stored
        // earlier.
        object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
        still.clear();
        StillTriggers found(still);
        world.getBroadphase()->aabbTest(low, high, found);
        for (Entry* trigger : still) {
            // contactPairTest does not ask needsCollision, so the pair rules have to be applied by
            // hand.
            if (!triggerPairWanted(*trigger, rider)) continue;
            TriggerProbe probe(*trigger, mirror, contacts.overlaps);
            world.contactPairTest(&trigger->object(), &object, probe);
        }
    });
    return contacts;
}

} // namespace eng::physics_detail
