#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/base/math.hpp"
#include "engine/navigation/nav_mesh.hpp"

namespace eng {

class Engine;

// The walkable surface of a level, baked when it starts from the static colliders in its own
// hierarchy (its object and every active descendant): enabled, solid BoxCollider,
// MeshCollider and TerrainCollider components that move with no Rigidbody and are not on or
// under a NavMeshAgent (triangle meshes and terrains count even below a body). Colliders on an
// object whose layer is in `walkableLayers` (empty: every layer) are ground where their slope
// allows; the others are obstacles that agents walk around but never onto. Whatever is taller
// than the agent's climb blocks agents on any layer. The mesh lies up to one voxel height
// above the collider tops and changes only through rebuild().
class NavMeshSurface : public Component {
public:
    // Agent and voxel settings; read when the mesh is built.
    float agentRadius = 0.5f;   // metres
    float agentHeight = 2.f;    // metres
    float agentMaxClimb = 0.4f; // metres
    float agentMaxSlope = 45.f; // degrees
    float cellSize = 0.2f;      // metres; the voxel height is half of it
    std::vector<std::string> walkableLayers; // empty: every layer is ground

    // The first active, enabled surface of the engine (depth first, roots in order) whose mesh
    // builds; agents walk on it.
    static NavMeshSurface* active(Engine& engine);

    // The baked mesh, building it on first use; nullptr when nothing walkable was found.
    const NavMesh* navMesh();
    bool isBuilt() const { return mesh_ != nullptr; }
    // Throws the mesh away and bakes the hierarchy as it is now.
    void rebuild();

    // The corners of the walk from `from` to `to` (see NavMesh::findPath); empty without a mesh.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to);
    // The closest mesh point near `p`, if the mesh comes close enough.
    std::optional<Vec3> nearestPoint(Vec3 p);

protected:
    void start() override;

private:
    NavMeshBuildSettings buildSettings() const;
    bool isWalkableLayer(const std::string& layer) const;
    void bake();

    std::unique_ptr<NavMesh> mesh_;
    bool baked_ = false; // tried, successfully or not
};

} // namespace eng
