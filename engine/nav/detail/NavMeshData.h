// Detour's side of a navigation mesh; included only by the navigation sources.
#pragma once

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace engine {

struct NavMeshData {
    NavMeshData();
    ~NavMeshData();
    NavMeshData(const NavMeshData&) = delete;
    NavMeshData& operator=(const NavMeshData&) = delete;

    // The polygon nearest `pos` within `extents`, its nearest point in `nearest`; 0 if none.
    dtPolyRef Nearest(const float* pos, const float* extents, float* nearest) const;

    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtQueryFilter filter;
};

}  // namespace engine
