/*
 * Builds a static triangle shape from the stored vertices and index triples, with the scale
 * already multiplied into every corner.
 */
#include "engine/physics/mesh_collider.hpp"

#include "bullet_math.hpp"
#include "owned_shapes.hpp"

namespace eng {

void MeshCollider::setMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    shapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::makeShape(Vec3 scale) const {
    auto mesh = std::make_unique<btTriangleMesh>();
    const auto vertexCount = static_cast<int>(vertices_.size());
    auto valid = [&](int index) { return index >= 0 && index < vertexCount; };
    // Leftover indices are dropped: 7 indices give two triangles and the seventh is ignored. A
    // triple with one bad index is skipped whole.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (!valid(a) || !valid(b) || !valid(c)) continue;
        auto corner = [&](int index) { return physics_detail::toBt(vertices_[static_cast<std::size_t>(index)] * scale); };
        mesh->addTriangle(corner(a), corner(b), corner(c));
    }
    // An empty mesh yields no shape at all, so callers must accept null.
    if (mesh->getNumTriangles() == 0) return nullptr;
    return std::make_unique<physics_detail::OwnedMeshShape>(std::move(mesh));
}

} // namespace eng
