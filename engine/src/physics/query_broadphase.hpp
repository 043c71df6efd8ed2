#pragma once

#include <unordered_map>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>

namespace eng::physics_detail {

// Bullet's broadphase with a second tree beside its own that holds every object but the
// triggers. Rays and sweeps that can never report a trigger walk that tree alone, so ten
// thousand coins do not make the wheel rays' walk deeper.
class QueryBroadphase final : public btDbvtBroadphase {
public:
    QueryBroadphase() = default;
    ~QueryBroadphase() override;
    QueryBroadphase(const QueryBroadphase&) = delete;
    QueryBroadphase& operator=(const QueryBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType, void* userPtr,
                                   int collisionFilterGroup, int collisionFilterMask, btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax, btDispatcher* dispatcher) override;
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& callback,
                 const btVector3& aabbMin, const btVector3& aabbMax) override;

    // While one lives, rays and sweeps leave the triggers out of their walk.
    class SolidOnly {
    public:
        SolidOnly(QueryBroadphase* broadphase, bool solidOnly);
        ~SolidOnly();
        SolidOnly(const SolidOnly&) = delete;
        SolidOnly& operator=(const SolidOnly&) = delete;

    private:
        QueryBroadphase* broadphase_;
        bool was_ = false;
    };

private:
    btDbvt solid_;
    std::unordered_map<const btBroadphaseProxy*, btDbvtNode*> solidLeaves_;
    btAlignedObjectArray<const btDbvtNode*> stack_;
    bool solidOnly_ = false;
};

} // namespace eng::physics_detail
