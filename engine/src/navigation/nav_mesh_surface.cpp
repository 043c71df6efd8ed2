/*
 * Bakes a navmesh from the still, solid colliders on and below its object and answers path and
 * nearest-point queries on it. The bake happens on the first call of navMesh, whether that comes
 * from start, a query or the search in active. A failed bake leaves a null mesh, and the queries
 * then return empty results.
 */
#include "engine/navigation/nav_mesh_surface.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/navigation/nav_geometry.hpp"
#include "engine/navigation/nav_mesh_agent.hpp"
#include "engine/physics/box_collider.hpp"
#include "engine/physics/mesh_collider.hpp"
#include "engine/physics/terrain_collider.hpp"

namespace eng {

namespace {
// Solid shapes that stay where they are: moving bodies and the agents themselves are not
// part of the level.
bool isStaticSolid(const Collider& collider) {
    if (!collider.isActiveAndEnabled() || collider.isTrigger()) return false;
    // Checks the parents too, so a collider on a child of an agent is left out as well.
    if (collider.gameObject().getComponentInParent<NavMeshAgent>()) return false;
    // attachedRigidbody finds enabled bodies only, so a collider under a disabled Rigidbody counts
    // as part of the level.
    return collider.staticOnly() || collider.attachedRigidbody() == nullptr;
}
} // namespace

NavMeshSurface* NavMeshSurface::active(Engine& engine) {
    NavMeshSurface* found = nullptr;
    engine.forEachObject([&](GameObject& object) {
        if (found || !object.activeInHierarchy()) return;
        // Asking for the mesh may bake it here. A surface whose bake failed is passed over, and
        // the first usable one wins.
        if (auto* surface = object.getComponent<NavMeshSurface>(); surface && surface->isActiveAndEnabled() && surface->navMesh())
            found = surface;
    });
    return found;
}

void NavMeshSurface::start() { navMesh(); }

const NavMesh* NavMeshSurface::navMesh() {
    // Tests baked_ and not mesh_, so a failed bake is not repeated on every query.
    if (!baked_) bake();
    return mesh_.get();
}

void NavMeshSurface::rebuild() {
    // The old mesh is destroyed before the new bake: pointers from navMesh become invalid, and a
    // failed rebuild leaves no mesh at all.
    mesh_.reset();
    bake();
}

std::vector<Vec3> NavMeshSurface::findPath(Vec3 from, Vec3 to) {
    const NavMesh* mesh = navMesh();
    return mesh ? mesh->findPath(from, to) : std::vector<Vec3>{};
}

std::optional<Vec3> NavMeshSurface::nearestPoint(Vec3 p) {
    const NavMesh* mesh = navMesh();
    return mesh ? mesh->nearestPoint(p) : std::nullopt;
}

NavMeshBuildSettings NavMeshSurface::buildSettings() const {
    NavMeshBuildSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellSize * 0.5f;
    return s;
}

bool NavMeshSurface::isWalkableLayer(const std::string& layer) const {
    // An empty list makes every layer walkable.
    return walkableLayers.empty() || std::find(walkableLayers.begin(), walkableLayers.end(), layer) != walkableLayers.end();
}

void NavMeshSurface::bake() {
    baked_ = true;
    NavGeometry geometry;
    // Shapes on other layers are still handed over, marked as not walkable. Capsule colliders are
    // not gathered, so they leave no trace in the mesh.
    for (auto* box : gameObject().getComponentsInChildren<BoxCollider>())
        if (isStaticSolid(*box)) geometry.addBox(*box, isWalkableLayer(box->gameObject().layer()));
    for (auto* mesh : gameObject().getComponentsInChildren<MeshCollider>())
        if (isStaticSolid(*mesh)) geometry.addMesh(*mesh, isWalkableLayer(mesh->gameObject().layer()));
    for (auto* terrain : gameObject().getComponentsInChildren<TerrainCollider>())
        if (isStaticSolid(*terrain)) geometry.addTerrain(*terrain, isWalkableLayer(terrain->gameObject().layer()));

    std::string error;
    mesh_ = NavMesh::build(geometry, buildSettings(), &error);
    if (mesh_)
        log().info("navmesh of " + gameObject().path() + ": " + std::to_string(mesh_->polygonCount()) + " polygons from " +
                   std::to_string(geometry.triangleCount()) + " triangles");
    else
        log().error("navmesh of " + gameObject().path() + " not built: " + error);
}

} // namespace eng
