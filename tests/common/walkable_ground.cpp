/*
 * Finds ground heights by raycast and bakes a navigation mesh from a scene's colliders. The bake
 * walks the object tree with an explicit stack, turns solid boxes and terrain cells into triangles
 * or whole boxes, marks each as walkable or as an obstacle, and passes the collected geometry to
 * the mesh builder. The region limits what is collected, so the scene must be loaded before the
 * call.
 */
#include "common/walkable_ground.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/navigation/nav_geometry.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace test {

float groundBelow(eng::Engine& engine, eng::Vec3 p) {
    auto* physics = eng::PhysicsWorld::of(engine);
    // The ray starts 1 above `p`, so a point lying on the ground or slightly under it still hits.
    // It reaches 500 down, to p.y - 499.
    const auto hit = physics->raycast({p.x, p.y + 1.f, p.z}, {0.f, -1.f, 0.f}, 500.f);
    return hit ? hit->point.y : -1000.f;
}

std::unique_ptr<eng::NavMesh> walkableGround(eng::Engine& engine, const Region& r) {
    eng::NavGeometry geometry;
    std::vector<eng::GameObject*> stack;
    for (const auto& root : engine.roots()) stack.push_back(root.get());
    while (!stack.empty()) {
        eng::GameObject* object = stack.back();
        stack.pop_back();
        // Skipped before its children are pushed, so an inactive object hides its whole subtree.
        if (!object->activeInHierarchy()) continue;
        for (const auto& child : object->children()) stack.push_back(child.get());
        // Whatever hangs under a rigidbody can move, and a baked mesh cannot follow it.
        if (object->getComponentInParent<eng::Rigidbody>()) continue;
        const eng::Transform& t = object->transform();
        const eng::Vec3 p = t.position();
        if (auto* box = object->getComponent<eng::BoxCollider>(); box && box->enabled() && !box->isTrigger()) {
            const eng::Vec3 c = p + box->center();
            const eng::Vec3 half = box->size() * t.localScale() * 0.5f;
            // The cut below works on x and z extents, which describe the box only when it is not
            // rotated about any axis.
            const bool level = std::abs(t.eulerAngles().x) < 0.01f && std::abs(t.eulerAngles().z) < 0.01f &&
                               std::abs(t.eulerAngles().y) < 0.01f;
            if (level) {
                const float x0 = std::max(c.x - half.x, r.x0), x1 = std::min(c.x + half.x, r.x1);
                const float z0 = std::max(c.z - half.z, r.z0), z1 = std::min(c.z + half.z, r.z1);
                if (x0 >= x1 || z0 >= z1) continue;
                // True when the region clipped a side. With x from -50 to 50, a box reaching from
                // -200 to 200 is cut to two triangles at its top; one from -5 to 5 goes in whole.
                if (x0 > c.x - half.x || x1 < c.x + half.x || z0 > c.z - half.z || z1 < c.z + half.z) {
                    const float y = c.y + half.y; // cut: its top is enough to walk on
                    geometry.addTriangle({x0, y, z0}, {x0, y, z1}, {x1, y, z1}, object->layer() != "Props");
                    geometry.addTriangle({x0, y, z0}, {x1, y, z1}, {x1, y, z0}, object->layer() != "Props");
                    // A rotated box is not cut: it is taken whole or left out, by its centre.
                    continue;
                }
            } else if (!r.contains(c.x, c.z)) {
                continue;
            }
            geometry.addBox(*box, object->layer() != "Props");
        }
        if (auto* terrain = object->getComponent<eng::TerrainCollider>(); terrain && terrain->enabled()) {
            const float cell = terrain->cellSize();
            const auto& h = terrain->heights();
            const int w = terrain->width();
            // A row has one more height than cells: with w = 2, corner (1, 2) is index 2 * 3 + 1 =
            // 7.
            auto at = [&](int x, int z) {
                return eng::Vec3{p.x + x * cell, p.y + h[static_cast<std::size_t>(z * (w + 1) + x)], p.z + z * cell};
            };
            for (int z = 0; z < terrain->depth(); ++z)
                for (int x = 0; x < w; ++x) {
                    const eng::Vec3 a = at(x, z);
                    // A cell belongs to the region by its low corner alone, so the last cells may
                    // reach past the edge.
                    if (!r.contains(a.x, a.z)) continue;
                    geometry.addTriangle(a, at(x, z + 1), at(x + 1, z), true);
                    geometry.addTriangle(at(x + 1, z), at(x, z + 1), at(x + 1, z + 1), true);
                }
        }
    }
    eng::NavMeshBuildSettings settings;
    settings.agentRadius = 1.f;
    settings.agentMaxClimb = 0.6f;
    settings.agentMaxSlope = 35.f;
    settings.cellSize = 2.f;
    settings.cellHeight = 0.2f;
    std::string error;
    auto mesh = eng::NavMesh::build(geometry, settings, &error);
    // ADD_FAILURE does not end the test, so the caller still receives the null pointer and has to
    // check it.
    if (!mesh) ADD_FAILURE() << "no walkable ground: " << error;
    return mesh;
}

} // namespace test
