/*
 * Flattens box, mesh and terrain colliders into one world-space triangle list held in flat arrays
 * of coordinates, vertex indices and per-triangle area flags. Each shape ends in addTriangle,
 * which appends, so calls accumulate. Boxes wind their faces outwards, while meshes and terrain
 * pass through addUpFacing, which ignores the source winding and turns triangles upwards.
 */
#include "engine/navigation/nav_geometry.hpp"

#include "engine/scene/game_object.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace eng {

void NavGeometry::addTriangle(Vec3 a, Vec3 b, Vec3 c, bool walkable) {
    // Three floats make a vertex, so with 18 floats stored the new triangle gets indices 6, 7 and
    // 8. Corners are not shared between triangles.
    const int first = static_cast<int>(vertices_.size() / 3);
    for (Vec3 v : {a, b, c}) vertices_.insert(vertices_.end(), {v.x, v.y, v.z});
    triangles_.insert(triangles_.end(), {first, first + 1, first + 2});
    areas_.push_back(walkable ? 1 : 0);
}

void NavGeometry::addUpFacing(Vec3 a, Vec3 b, Vec3 c, bool walkable) {
    // A negative y means the normal points down, and swapping two corners reverses it: (0,0,0),
    // (1,0,0), (0,0,1) gives y = -1 and is swapped. Vertical triangles give 0 and keep their
    // winding.
    if (glm::cross(b - a, c - a).y < 0.f) std::swap(b, c);
    addTriangle(a, b, c, walkable);
}

void NavGeometry::addBox(const BoxCollider& box, bool walkable) {
    const Transform& t = box.gameObject().transform();
    const Vec3 half = glm::abs(box.size()) * 0.5f;
    const Vec3 centre = box.center();
    const Vec3 worldCentre = t.transformPoint(centre);
    // Per face: its normal n and tangents u, v with u x v = n.
    const Vec3 axes[3] = {kRight, kUp, kForward};
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {1.f, -1.f}) {
            const Vec3 n = axes[axis] * side * half[axis];
            Vec3 u = axes[(axis + 1) % 3] * half[(axis + 1) % 3];
            Vec3 v = axes[(axis + 2) % 3] * half[(axis + 2) % 3];
            // Negating n alone would break u x v = n; exchanging the tangents negates their
            // product too.
            if (side < 0.f) std::swap(u, v);
            Vec3 q[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
            for (Vec3& corner : q) corner = t.transformPoint(centre + corner);
            // A mirroring scale turns the faces inside out; keep them facing away from the box.
            const Vec3 outward = (q[0] + q[2]) * 0.5f - worldCentre;
            // Exchanging corners 1 and 3 reverses the winding but keeps 0-2 as the diagonal that
            // both triangles share.
            if (glm::dot(glm::cross(q[1] - q[0], q[2] - q[0]), outward) < 0.f) std::swap(q[1], q[3]);
            addTriangle(q[0], q[1], q[2], walkable);
            addTriangle(q[0], q[2], q[3], walkable);
        }
    }
}

void NavGeometry::addMesh(const MeshCollider& mesh, bool walkable) {
    const Transform& t = mesh.gameObject().transform();
    const auto& vertices = mesh.vertices();
    const auto& triangles = mesh.triangles();
    const auto count = static_cast<int>(vertices.size());
    auto corner = [&](int index) { return t.transformPoint(mesh.center() + vertices[static_cast<std::size_t>(index)]); };
    // An incomplete triple at the end is ignored: 7 indices yield two triangles.
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        addUpFacing(corner(a), corner(b), corner(c), walkable);
    }
}

void NavGeometry::addTerrain(const TerrainCollider& terrain, bool walkable) {
    const int width = terrain.width(), depth = terrain.depth();
    const auto& heights = terrain.heights();
    // Samples sit on cell corners, so 2 x 3 cells need 3 x 4 = 12 heights; any other number adds
    // nothing.
    if (width < 1 || depth < 1 || terrain.cellSize() <= 0.f ||
        heights.size() != static_cast<std::size_t>(width + 1) * static_cast<std::size_t>(depth + 1))
        return;
    const Transform& t = terrain.gameObject().transform();
    auto sample = [&](int x, int z) {
        // Rows run along x, one after another in z: with width 4, sample (1, 2) is at 2 * 5 + 1 =
        // 11.
        const float h = heights[static_cast<std::size_t>(z) * static_cast<std::size_t>(width + 1) + static_cast<std::size_t>(x)];
        return t.transformPoint(terrain.center() + Vec3{x * terrain.cellSize(), h, z * terrain.cellSize()});
    };
    for (int z = 0; z < depth; ++z)
        for (int x = 0; x < width; ++x) {
            const Vec3 a = sample(x, z), b = sample(x + 1, z), c = sample(x, z + 1), d = sample(x + 1, z + 1);
            addUpFacing(a, c, b, walkable);
            addUpFacing(b, c, d, walkable);
        }
}

} // namespace eng
