/*
 * Declares the query object that runs casts and overlaps against a Bullet world, using the mirror
 * to name colliders and the layer table to filter them.
 */
#pragma once

#include <optional>
#include <vector>

#include "engine/physics/physics_query.hpp"

class btCollisionWorld;

namespace eng::physics_detail {

class LayerTable;
class SceneMirror;

// Queries over the world as the last step left it.
class Queries {
public:
    // Holds references only; all three must outlive this object.
    Queries(btCollisionWorld& world, const SceneMirror& mirror, const LayerTable& layers)
        : world_(world), mirror_(mirror), layers_(layers) {}

    std::optional<RaycastHit> ray(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) const;
    std::optional<RaycastHit> sphere(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                     const QueryFilter& filter) const;
    // Lists each object once; a radius of zero or less gives an empty list.
    std::vector<GameObject*> overlapSphere(Vec3 center, float radius, const QueryFilter& filter) const;

private:
    btCollisionWorld& world_;
    const SceneMirror& mirror_;
    const LayerTable& layers_;
};

} // namespace eng::physics_detail
