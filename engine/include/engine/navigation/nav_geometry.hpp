#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/math.hpp"

namespace eng {

class BoxCollider;
class MeshCollider;
class TerrainCollider;

// World-space triangles a navmesh is built from. Walkable triangles become ground where
// their slope allows; the others only take up room (their tops are never walked on).
class NavGeometry {
public:
    // Wound so that (b - a) x (c - a) is the outward face normal.
    void addTriangle(Vec3 a, Vec3 b, Vec3 c, bool walkable);
    void addBox(const BoxCollider& box, bool walkable);
    // Mesh triangles count from both sides, so their winding does not matter.
    void addMesh(const MeshCollider& mesh, bool walkable);
    void addTerrain(const TerrainCollider& terrain, bool walkable);

    bool empty() const { return areas_.empty(); }
    std::size_t triangleCount() const { return areas_.size(); }
    const std::vector<float>& vertices() const { return vertices_; } // x, y, z per vertex, metres
    const std::vector<int>& triangles() const { return triangles_; } // three vertex indices each
    const std::vector<std::uint8_t>& walkable() const { return areas_; } // 1 or 0 per triangle

private:
    void addUpFacing(Vec3 a, Vec3 b, Vec3 c, bool walkable);
    std::vector<float> vertices_;
    std::vector<int> triangles_;
    std::vector<std::uint8_t> areas_;
};

} // namespace eng
