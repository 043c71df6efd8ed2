#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/math.hpp"

class dtNavMesh;
class dtNavMeshQuery;

namespace eng {

class NavGeometry;

// The agent the walkable surface is made for, and the voxel size it is sampled at.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;   // metres kept clear of walls and ledges
    float agentHeight = 2.f;    // metres of headroom needed
    float agentMaxClimb = 0.4f; // metres of step an agent walks up or down
    float agentMaxSlope = 45.f; // degrees; steeper ground is not walkable
    float cellSize = 0.2f;      // metres, horizontal voxel size
    float cellHeight = 0.1f;    // metres, vertical voxel size
};

// A walkable polygon mesh over static geometry (one Recast tile) and the Detour queries on it.
// Built once; queries never change it.
class NavMesh {
public:
    // The mesh of `geometry`, or nullptr with the reason in `error` when nothing walkable is
    // left or Recast gives up (e.g. more than 65535 vertices: use larger cells).
    static std::unique_ptr<NavMesh> build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                                          std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshBuildSettings& settings() const { return settings_; }
    int polygonCount() const;

    // The closest point of the mesh inside the box of `halfExtents` (metres) around `p`.
    std::optional<Vec3> nearestPoint(Vec3 p, Vec3 halfExtents) const;
    // The same within a few agent radii sideways and a few agent heights up and down.
    std::optional<Vec3> nearestPoint(Vec3 p) const { return nearestPoint(p, searchExtents()); }

    // The corners of the shortest walk from the mesh point nearest `from` to the one nearest
    // `to`, both included. When `to` cannot be reached the walk ends at the reachable point
    // closest to it. Empty when either end is off the mesh.
    std::vector<Vec3> findPath(Vec3 from, Vec3 to) const;

    Vec3 searchExtents() const; // metres, half sizes of the box nearestPoint(p) searches

private:
    struct NavMeshDeleter { void operator()(dtNavMesh* mesh) const; };
    struct QueryDeleter { void operator()(dtNavMeshQuery* query) const; };
    NavMesh(NavMeshBuildSettings settings, std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh,
            std::unique_ptr<dtNavMeshQuery, QueryDeleter> query);

    NavMeshBuildSettings settings_;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
};

} // namespace eng
