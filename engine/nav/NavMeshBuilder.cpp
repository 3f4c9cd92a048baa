/*
 * Turns triangles into one packed Detour tile. Build first derives a Recast configuration, mostly
 * in whole cells, from settings in metres, then runs a fixed chain: height field, compact field,
 * regions, contours, polygons, detail mesh, tile. RecastParts owns the intermediates until Build
 * returns, and the first stage that fails ends the build with an Error naming it.
 */
#include "engine/nav/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <fmt/format.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Recast's allocations, freed on every path out of the build.
struct RecastParts {
    // Null until its stage runs; Recast's free functions accept null, so an early return needs no
    // special case.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* compact = nullptr;
    rcContourSet* contours = nullptr;
    rcPolyMesh* polys = nullptr;
    rcPolyMeshDetail* detail = nullptr;
    ~RecastParts() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(compact);
        rcFreeContourSet(contours);
        rcFreePolyMesh(polys);
        rcFreePolyMeshDetail(detail);
    }
};

Error Failed(const std::string& step) {
    return Error{"navigation mesh build failed: " + step};
}

}  // namespace

Result<std::vector<unsigned char>> NavMeshBuilder::Build(const NavGeometry& geometry,
                                                         const NavMeshSettings& settings) {
    if (geometry.empty()) return Failed("no geometry is marked for navigation");

    rcConfig cfg{};
    float bmin[3], bmax[3];
    geometry.Bounds(bmin, bmax);
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    // A huge scene gets coarser cells rather than a grid that does not fit in memory.
    double cells =
        std::ceil((bmax[0] - bmin[0]) / cfg.cs) * std::ceil((bmax[2] - bmin[2]) / cfg.cs);
    // Both axes scale by the same factor, hence the square root: 16 million cells against a cap of
    // 4 million give a factor of 2, so 0.3 m cells become 0.6 m. The conversions below must come
    // after this, as they divide by the final cell size.
    if (cells > static_cast<double>(settings.maxCells)) {
        cfg.cs *= static_cast<float>(std::sqrt(cells / static_cast<double>(settings.maxCells)));
        Log(fmt::format(
            "navigation mesh: cell size raised to {:.2f} m for a {:.0f} x {:.0f} m scene", cfg.cs,
            bmax[0] - bmin[0], bmax[2] - bmin[2]));
    }
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Rounding goes against the agent: clearance and radius round up, climb rounds down. At the
    // defaults a 0.5 m radius over 0.3 m cells is 1.67, so 2 cells, and walls keep 0.6 m away.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = 1.3f;
    // Recast takes region sizes as areas in cells, so the sides are squared: 8 becomes 64 and 20
    // becomes 400.
    cfg.minRegionArea = static_cast<int>(settings.regionMinSize * settings.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(settings.regionMergeSize * settings.regionMergeSize);
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cfg.cs * 6.0f;
    cfg.detailSampleMaxError = cfg.ch;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    // Headroom above the highest surface so agents standing on it have a span to stand in.
    cfg.bmax[1] += settings.agentHeight;
    for (int k = 0; k < 3; ++k) {
        if (!std::isfinite(cfg.bmin[k]) || !std::isfinite(cfg.bmax[k])) {
            return Failed("the navigation geometry is not finite");
        }
    }
    // Written as negated comparisons so that a NaN cell size fails too.
    if (!(cfg.cs > 0.0f) || !(cfg.ch > 0.0f) || !std::isfinite(cfg.cs) || !std::isfinite(cfg.ch)) {
        return Failed("cell sizes must be above 0");
    }
    // Width counts cells along x and height along z; neither is vertical.
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Recast needs a grid a few cells across; a cell wider than the floor leaves none.
    if (cfg.width < 3 || cfg.height < 3) {
        return Failed(fmt::format("the walkable area ({:.2f} x {:.2f} m) is smaller than three "
                                  "cells of {:.2f} m",
                                  bmax[0] - bmin[0], bmax[2] - bmin[2], cfg.cs));
    }

    rcContext context(false);
    RecastParts parts;
    parts.solid = rcAllocHeightfield();
    if (!parts.solid || !rcCreateHeightfield(&context, *parts.solid, cfg.width, cfg.height,
                                             cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        return Failed("height field of " + std::to_string(cfg.width) + " x " +
                      std::to_string(cfg.height) + " cells");
    }

    const float* verts = geometry.vertices().data();
    const int* tris = geometry.indices().data();
    const int triCount = geometry.triangleCount();
    // Walkable by slope alone, whichever way a triangle is wound.
    std::vector<unsigned char> areas(triCount, RC_NULL_AREA);
    // A unit normal's y is the cosine of the slope: at 45 degrees the limit is about 0.707, so a
    // flat floor (1.0) passes and a 60 degree ramp (0.5) does not.
    const float walkableY = std::cos(cfg.walkableSlopeAngle / 180.0f * 3.14159265f);
    for (int i = 0; i < triCount; ++i) {
        const float* a = &verts[tris[i * 3] * 3];
        const float* b = &verts[tris[i * 3 + 1] * 3];
        const float* c = &verts[tris[i * 3 + 2] * 3];
        float e0[3], e1[3], n[3];
        rcVsub(e0, b, a);
        rcVsub(e1, c, a);
        rcVcross(n, e0, e1);
        float len = std::sqrt(rcVdot(n, n));
        // A triangle without area has no normal and stays RC_NULL_AREA. Triangles left so are
        // still rasterised below, where they act as obstacles.
        if (len > 0.0f && std::fabs(n[1] / len) > walkableY) areas[i] = RC_WALKABLE_AREA;
    }
    if (!rcRasterizeTriangles(&context, verts, geometry.vertexCount(), tris, areas.data(), triCount,
                              *parts.solid, cfg.walkableClimb)) {
        return Failed("rasterising " + std::to_string(triCount) + " triangles");
    }
    // Order matters: this filter can make low kerbs walkable again, and could undo the ledge
    // filter's work if it ran after it.
    rcFilterLowHangingWalkableObstacles(&context, cfg.walkableClimb, *parts.solid);
    rcFilterLedgeSpans(&context, cfg.walkableHeight, cfg.walkableClimb, *parts.solid);
    rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *parts.solid);

    parts.compact = rcAllocCompactHeightfield();
    if (!parts.compact ||
        !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *parts.solid,
                                   *parts.compact)) {
        return Failed("compact height field");
    }
    // Pulls the surface back by the agent's radius, so paths can treat the agent as a point. The
    // distance field must follow, since it is measured from the eroded border.
    if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *parts.compact))
        return Failed("erosion");
    if (!rcBuildDistanceField(&context, *parts.compact)) return Failed("distance field");
    // The watershed split reads the distance field just built. Border size is 0 because a single
    // tile has no neighbours to overlap.
    if (!rcBuildRegions(&context, *parts.compact, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        return Failed("regions");
    }
    parts.contours = rcAllocContourSet();
    if (!parts.contours || !rcBuildContours(&context, *parts.compact, cfg.maxSimplificationError,
                                            cfg.maxEdgeLen, *parts.contours)) {
        return Failed("contours");
    }
    parts.polys = rcAllocPolyMesh();
    if (!parts.polys ||
        !rcBuildPolyMesh(&context, *parts.contours, cfg.maxVertsPerPoly, *parts.polys)) {
        return Failed("polygons");
    }
    parts.detail = rcAllocPolyMeshDetail();
    if (!parts.detail ||
        !rcBuildPolyMeshDetail(&context, *parts.polys, *parts.compact, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *parts.detail)) {
        return Failed("detail mesh");
    }
    if (parts.polys->npolys == 0) return Failed("no walkable surface in the marked geometry");
    // Detour indexes vertices with 16 bits.
    if (parts.polys->nverts >= 0xffff) {
        return Failed(std::to_string(parts.polys->nverts) + " vertices, more than one tile holds");
    }

    // One walkable area, one flag: every polygon is open to every agent.
    for (int i = 0; i < parts.polys->npolys; ++i) {
        // The flag is set before the next line rewrites the area to 0; in the other order the
        // comparison would fail and the polygon would get flag 0, which Detour's default filter
        // rejects.
        parts.polys->flags[i] = parts.polys->areas[i] == RC_WALKABLE_AREA ? 1 : 0;
        if (parts.polys->areas[i] == RC_WALKABLE_AREA) parts.polys->areas[i] = 0;
    }

    // The params borrow the arrays in parts, which must outlive the packing call. Agent sizes go
    // in as metres here, unlike the cell counts in cfg.
    dtNavMeshCreateParams params{};
    params.verts = parts.polys->verts;
    params.vertCount = parts.polys->nverts;
    params.polys = parts.polys->polys;
    params.polyAreas = parts.polys->areas;
    params.polyFlags = parts.polys->flags;
    params.polyCount = parts.polys->npolys;
    params.nvp = parts.polys->nvp;
    params.detailMeshes = parts.detail->meshes;
    params.detailVerts = parts.detail->verts;
    params.detailVertsCount = parts.detail->nverts;
    params.detailTris = parts.detail->tris;
    params.detailTriCount = parts.detail->ntris;
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    rcVcopy(params.bmin, parts.polys->bmin);
    rcVcopy(params.bmax, parts.polys->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) return Failed("packing the Detour tile");
    // Copied so the caller owns plain memory; the original came from Detour's allocator and must
    // go back through dtFree.
    std::vector<unsigned char> packed(data, data + size);
    dtFree(data);
    return packed;
}

}  // namespace engine
