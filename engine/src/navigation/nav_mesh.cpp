/*
 * Bakes triangles into a navigation mesh with Recast and answers nearest-point and path queries on
 * it with Detour. build() voxelises the geometry, strips the spans an agent cannot use, traces the
 * rest into polygons and packs them into one Detour tile. A stage that fails returns null and puts
 * the reason in the error string, if one was given. The stages depend on their order, since later
 * ones read what earlier ones produced. Queries snap their points to the mesh first and consider
 * only polygons that carry the walk flag.
 */
#include "engine/navigation/nav_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include "engine/navigation/nav_geometry.hpp"

namespace eng {

namespace {

constexpr unsigned short kWalkFlag = 1; // the one polygon flag: walkable ground
// Detour's own limit, DT_VERTS_PER_POLYGON, is also 6, and it refuses a tile with a higher value.
constexpr int kMaxVertsPerPoly = 6;
// Size of the node pool for one search. A search that uses it up ends with a partial path towards
// the goal.
constexpr int kQueryNodes = 4096;
constexpr int kMaxPathPolys = 1024;
// A path with more corners is cut to its first 256, which Detour still counts as success.
constexpr int kMaxCorners = 256;
constexpr long long kMaxCells = 4096LL * 4096LL; // beyond this one bake takes too long and too much memory
static_assert(sizeof(Vec3) == 3 * sizeof(float), "Detour reads and writes points as float triples");

// Keeps Recast's error lines so a failed build can say why.
class BuildContext : public rcContext {
public:
    // Logging has to stay on for doLog() to be called; only the timers are switched off.
    BuildContext() : rcContext(true) { enableTimer(false); }
    std::string errors;

protected:
    void doLog(const rcLogCategory category, const char* message, const int length) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(message, static_cast<std::size_t>(std::max(0, length)));
    }
};

// Recast objects come from its own allocator, so each needs its matching free function. These
// deleters let unique_ptr call it on every early return from build().
struct HeightfieldFree { void operator()(rcHeightfield* p) const { rcFreeHeightField(p); } };
struct CompactFree { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct ContoursFree { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct PolyMeshFree { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct DetailFree { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

// Unwalks the open spans standing on the triangle's footprint within its height range.
void clearAbove(const float* verts, const int* tri, float cellHeight, rcCompactHeightfield& chf, BuildContext& ctx) {
    // rcMarkConvexPolyArea wants the corners as one run of floats, so the indexed vertices are
    // copied together.
    float footprint[9];
    float low = verts[3 * tri[0] + 1], high = low;
    for (int k = 0; k < 3; ++k) {
        const float* v = verts + 3 * tri[k];
        rcVcopy(footprint + 3 * k, v);
        low = std::min(low, v[1]);
        high = std::max(high, v[1]);
    }
    const float* a = footprint;
    const float* b = footprint + 3;
    const float* c = footprint + 6;
    // Twice the area of the triangle projected on the xz plane, which is zero for a vertical one.
    const float area = std::abs((b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]));
    if (area < 1e-6f) return; // a wall seen from above
    // The height range has a margin because voxel surfaces are rounded to whole cells. With
    // cellHeight 0.2, a triangle from 1.0 to 1.5 clears spans whose floor lies between about 0.8
    // and 1.9.
    rcMarkConvexPolyArea(&ctx, footprint, 3, low - cellHeight, high + 2.f * cellHeight, RC_NULL_AREA, chf);
}

} // namespace

void NavMesh::NavMeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// The query holds a plain pointer to the mesh. Moving the unique_ptrs leaves both objects where
// they are, so that pointer stays valid.
NavMesh::NavMesh(NavMeshBuildSettings settings, std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh,
                 std::unique_ptr<dtNavMeshQuery, QueryDeleter> query)
    : settings_(settings), mesh_(std::move(mesh)), query_(std::move(query)) {}

NavMesh::~NavMesh() = default;

std::unique_ptr<NavMesh> NavMesh::build(const NavGeometry& geometry, const NavMeshBuildSettings& s, std::string* error) {
    BuildContext ctx;
    auto failed = [&](const std::string& what) {
        if (error) *error = ctx.errors.empty() ? what : what + ": " + ctx.errors;
        return std::unique_ptr<NavMesh>();
    };
    if (geometry.empty()) return failed("no walkable geometry");
    if (s.cellSize <= 0.f || s.cellHeight <= 0.f || s.agentHeight <= 0.f || s.agentRadius < 0.f || s.agentMaxClimb < 0.f)
        return failed("agent and cell sizes must be positive");

    const float* verts = geometry.vertices().data();
    const int vertCount = static_cast<int>(geometry.vertices().size() / 3);
    const int* tris = geometry.triangles().data();
    const int triCount = static_cast<int>(geometry.triangleCount());

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.f, 89.f);
    // Height rounds up so the agent never gets less headroom than asked, and climb rounds down so
    // it never steps higher. With ch = 0.2, a height of 1.9 is 9.5 cells and becomes 10, while a
    // climb of 0.5 is 2.5 and becomes 2. Three cells is the lower limit Recast documents for the
    // height.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    // Twelve world units expressed in cells: 48 at a cell size of 0.25.
    cfg.maxEdgeLen = static_cast<int>(12.f / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;      // cells; smaller islands are dropped
    cfg.mergeRegionArea = 20 * 20;  // cells; smaller regions join a neighbour
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.detailSampleDist = cfg.cs * 6.f;
    cfg.detailSampleMaxError = cfg.ch;
    rcCalcBounds(verts, vertCount, cfg.bmin, cfg.bmax);
    cfg.bmax[1] += s.agentHeight; // headroom above the highest top
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast's rasteriser does not survive a grid with no cells across (a flat box, a
    // vertical triangle below a surface).
    if (cfg.width < 1 || cfg.height < 1)
        return failed("the geometry is thinner than half a cell across: nothing to walk on");
    // Widened before multiplying, as the product can overflow an int: 50000 x 50000 cells is 2.5
    // billion.
    if (static_cast<long long>(cfg.width) * cfg.height > kMaxCells)
        return failed("the level is " + std::to_string(cfg.width) + " x " + std::to_string(cfg.height) +
                      " cells, too many for one bake: use a larger cellSize");

    std::unique_ptr<rcHeightfield, HeightfieldFree> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return failed("the voxel grid could not be made");

    // Walkable triangles keep Recast's slope test; obstacles are solid but never ground.
    std::vector<unsigned char> areas(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, vertCount, tris, triCount, areas.data());
    for (int i = 0; i < triCount; ++i)
        if (!geometry.walkable()[static_cast<std::size_t>(i)]) areas[static_cast<std::size_t>(i)] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, verts, vertCount, tris, areas.data(), triCount, *solid, cfg.walkableClimb))
        return failed("the geometry could not be voxelised");

    // The order counts. The first filter makes low steps such as kerbs walkable again, and the
    // next two then remove ledges and places without headroom, even among those. The first can
    // also make low obstacle tops walkable, which clearAbove() undoes later.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactFree> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
        return failed("the open spaces could not be found");
    // The compact form holds all that the later stages need, so the voxel grid's memory is
    // released early.
    solid.reset();
    // Rasterising lets walkable ground under a low obstacle win over the obstacle's top, so
    // the tops of obstacles are cleared here, before the agent radius is kept off their edges.
    for (int i = 0; i < triCount; ++i)
        if (!geometry.walkable()[static_cast<std::size_t>(i)]) clearAbove(verts, tris + 3 * i, cfg.ch, *compact, ctx);
    // The radius was rounded up to whole cells: 0.5 with a cell size of 0.3 becomes 2 cells, so
    // about 0.6 is kept clear.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact)) return failed("the agent radius could not be kept clear");
    // rcBuildRegions reads the distance field, so this has to come first.
    if (!rcBuildDistanceField(&ctx, *compact)) return failed("the distance field could not be built");
    if (!rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return failed("the walkable regions could not be built");

    std::unique_ptr<rcContourSet, ContoursFree> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return failed("the region outlines could not be built");
    std::unique_ptr<rcPolyMesh, PolyMeshFree> polys(rcAllocPolyMesh());
    if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys))
        return failed("the polygons could not be built");
    std::unique_ptr<rcPolyMeshDetail, DetailFree> detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return failed("the surface heights could not be sampled");
    // Recast can succeed without making a polygon. Detour would refuse such a tile without giving
    // a reason, so it is caught here.
    if (polys->npolys == 0) return failed("nothing is walkable for this agent");

    // Recast leaves the flags at zero, and Detour's default filter skips polygons with no flag
    // set, so without this step no query would find any ground.
    for (int i = 0; i < polys->npolys; ++i) polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

    dtNavMeshCreateParams params;
    // Zero stands for "none" in the fields not filled in below, such as the off-mesh connections.
    std::memset(&params, 0, sizeof(params));
    params.verts = polys->verts;
    params.vertCount = polys->nverts;
    params.polys = polys->polys;
    params.polyAreas = polys->areas;
    params.polyFlags = polys->flags;
    params.polyCount = polys->npolys;
    params.nvp = polys->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Detour takes these three in world units, whereas cfg holds them in cells.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, polys->bmin);
    rcVcopy(params.bmax, polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return failed("the Detour tile could not be made");
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh(dtAllocNavMesh());
    // DT_TILE_FREE_DATA makes the mesh the owner of data once init succeeds, and the mesh then
    // frees it.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data); // not taken over when init fails
        return failed("the Detour mesh could not be set up");
    }
    // Declared after mesh, so if setting it up fails the query is destroyed before the mesh it
    // points to.
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    if (!query || dtStatusFailed(query->init(mesh.get(), kQueryNodes))) return failed("the path query could not be set up");
    return std::unique_ptr<NavMesh>(new NavMesh(s, std::move(mesh), std::move(query)));
}

int NavMesh::polygonCount() const {
    const dtNavMesh& mesh = *mesh_;
    // The bake makes a single tile, so tile 0 holds all the polygons.
    const dtMeshTile* tile = mesh.getTile(0);
    return tile && tile->header ? tile->header->polyCount : 0;
}

// Half sizes of the box in which findPath() looks for the mesh around a point. A radius of 0.6 and
// a height of 1.8 give 2.4 sideways and 3.6 up and down; small agents still get 2 each way.
Vec3 NavMesh::searchExtents() const {
    const float side = std::max(2.f, settings_.agentRadius * 4.f);
    return {side, std::max(2.f, settings_.agentHeight * 2.f), side};
}

std::optional<Vec3> NavMesh::nearestPoint(Vec3 p, Vec3 halfExtents) const {
    dtQueryFilter filter;
    dtPolyRef ref = 0;
    Vec3 nearest{0.f};
    // Detour reports success with a zero reference when the box holds no polygon, so both are
    // tested.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, &halfExtents.x, &filter, &ref, &nearest.x)) || ref == 0)
        return std::nullopt;
    return nearest;
}

// Returns the turning points from start to end, both snapped to the mesh, or an empty list when
// either point has no mesh near it or a query fails.
std::vector<Vec3> NavMesh::findPath(Vec3 from, Vec3 to) const {
    dtQueryFilter filter;
    const Vec3 extents = searchExtents();
    dtPolyRef startRef = 0, endRef = 0;
    Vec3 start{0.f}, end{0.f};
    if (dtStatusFailed(query_->findNearestPoly(&from.x, &extents.x, &filter, &startRef, &start.x)) || !startRef) return {};
    if (dtStatusFailed(query_->findNearestPoly(&to.x, &extents.x, &filter, &endRef, &end.x)) || !endRef) return {};

    std::vector<dtPolyRef> corridor(kMaxPathPolys);
    int corridorSize = 0;
    if (dtStatusFailed(query_->findPath(startRef, endRef, &start.x, &end.x, &filter, corridor.data(), &corridorSize,
                                        kMaxPathPolys)) ||
        corridorSize == 0)
        return {};
    // Detour also reports success for a partial path, so only the last polygon tells whether the
    // goal was reached.
    if (corridor[static_cast<std::size_t>(corridorSize - 1)] != endRef) {
        // Unreachable: walk to where the corridor comes closest.
        Vec3 closest{0.f};
        if (dtStatusFailed(query_->closestPointOnPoly(corridor[static_cast<std::size_t>(corridorSize - 1)], &end.x,
                                                      &closest.x, nullptr)))
            return {};
        end = closest;
    }

    std::vector<Vec3> corners(kMaxCorners);
    std::vector<unsigned char> flags(kMaxCorners);
    std::vector<dtPolyRef> refs(kMaxCorners);
    int cornerCount = 0;
    // Pulls the path tight through the corridor of polygons, leaving points only where it has to
    // turn, plus the two ends.
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, corridor.data(), corridorSize, &corners[0].x,
                                                flags.data(), refs.data(), &cornerCount, kMaxCorners)))
        return {};
    corners.resize(static_cast<std::size_t>(cornerCount));
    return corners;
}

} // namespace eng
