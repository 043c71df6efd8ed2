#pragma once

#include <vector>

#include "engine/physics/collider.hpp"

namespace eng {

// A fixed triangle mesh, e.g. level geometry. It stays static even below a body.
class MeshCollider : public Collider {
public:
    const std::vector<Vec3>& vertices() const { return vertices_; } // local metres
    const std::vector<int>& triangles() const { return triangles_; } // three vertex indices per triangle
    void setMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    std::unique_ptr<btCollisionShape> makeShape(Vec3 scale) const override;
    bool staticOnly() const override { return true; }

private:
    friend void registerPhysicsComponents(TypeRegistry& types);
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
};

} // namespace eng
