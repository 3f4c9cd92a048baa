/*
 * Gathers a world's navigation geometry, has it built into a packed Detour tile and installs that
 * tile as the mesh that agents and position queries use. Rebuild hashes the geometry with the
 * settings, then keeps the current mesh, takes a cached tile or runs the builder. MarkStale only
 * sets a flag; EnsureBuilt does the work when someone next needs the mesh. Each install or failed
 * build raises the generation, by which agents notice that their polygon references are out of
 * date.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshBuilder.h"
#include "engine/nav/detail/NavMeshData.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Size of the query's node pool; a path search that uses it up ends with a partial path.
constexpr int kMaxSearchNodes = 4096;
constexpr size_t kMaxCachedBuilds = 8;

std::vector<NavMesh::Gatherer>& Gatherers() {
    static std::vector<NavMesh::Gatherer> gatherers;
    return gatherers;
}

// Packed builds by content hash: reloading a scene does not voxelise it again.
std::unordered_map<uint64_t, std::vector<unsigned char>>& BuildCache() {
    static std::unordered_map<uint64_t, std::vector<unsigned char>> cache;
    return cache;
}

// Carries on the geometry's hash over the settings, since the same triangles give another mesh for
// another agent radius. A setting that affects the build must be listed here, or changing it would
// bring back the old mesh.
uint64_t HashWithSettings(uint64_t hash, const NavMeshSettings& s) {
    const float values[] = {s.cellSize,        s.cellHeight,
                            s.agentRadius,     s.agentHeight,
                            s.agentMaxClimb,   s.agentMaxSlope,
                            s.maxEdgeLength,   s.regionMinSize,
                            s.regionMergeSize, static_cast<float>(s.maxCells)};
    const auto* p = reinterpret_cast<const unsigned char*>(values);
    for (size_t i = 0; i < sizeof(values); ++i) {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
    return hash;
}

void GatherSources(GameObject& object, NavGeometry& geometry) {
    // An inactive object cuts off its whole subtree; a disabled source leaves out only itself.
    if (!object.activeInHierarchy()) return;
    for (NavMeshSource* source : object.GetComponents<NavMeshSource>()) {
        if (source->enabled()) source->AddGeometry(geometry);
    }
    for (Transform* child : object.transform().children())
        GatherSources(child->gameObject(), geometry);
}

const bool kRegistered = RegisterSystem(
    200, [](World& world) { return std::unique_ptr<WorldSystem>(new NavMesh(world)); });

}  // namespace

NavMeshData::NavMeshData() {
    // Detour passes a polygon that has at least one included flag and no excluded one, so only
    // polygons without flags are refused.
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
}

NavMeshData::~NavMeshData() {
    // The query points into the mesh, so it goes first. Both calls accept null, which a
    // half-finished Install relies on.
    dtFreeNavMeshQuery(query);
    dtFreeNavMesh(mesh);
}

dtPolyRef NavMeshData::Nearest(const float* pos, const float* extents, float* nearest) const {
    dtPolyRef ref = 0;
    // Zero is Detour's null reference. A search that finds nothing still succeeds and leaves
    // `nearest` unwritten, so callers must test the result before reading the point.
    if (!query || dtStatusFailed(query->findNearestPoly(pos, extents, &filter, &ref, nearest)))
        return 0;
    return ref;
}

NavMesh::NavMesh(World& world) : mWorld(world), mSettings(NavMeshSettings::Declared()) {
    // Static geometry is final once a scene has loaded: build then, not in the first chase.
    if (auto* scenes = world.system<SceneManager>()) {
        scenes->AddLoadedListener([this](const SceneInfo&) {
            MarkStale();
            // A trial gathering: a scene with no geometry skips the build and stays stale, so a
            // later EnsureBuilt still tries.
            NavGeometry geometry;
            Gather(geometry);
            if (!geometry.empty()) Rebuild();
        });
    }
}

NavMesh::~NavMesh() = default;

NavMesh& NavMesh::Of(World& world) {
    return *world.system<NavMesh>();
}
NavMesh& NavMesh::current() {
    return Of(World::current());
}

bool NavMesh::RegisterGatherer(Gatherer gatherer) {
    Gatherers().push_back(std::move(gatherer));
    return true;
}

// Sources come in hierarchy order, then the gatherers in order of registration; a changed order
// changes the hash and so misses the cache.
void NavMesh::Gather(NavGeometry& geometry) const {
    for (GameObject* root : mWorld.roots()) GatherSources(*root, geometry);
    for (const Gatherer& gatherer : Gatherers()) gatherer(mWorld, geometry);
}

bool NavMesh::Build(World& world) {
    return Of(world).Rebuild();
}

bool NavMesh::built() const {
    return mData && mData->mesh;
}

int NavMesh::polygonCount() const {
    if (!built()) return 0;
    const dtNavMesh& mesh = *mData->mesh;
    int count = 0;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // Unused tile slots have no header.
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

bool NavMesh::Rebuild() {
    // Cleared before the outcome is known, so a failed build is not repeated every frame by
    // AfterUpdate but waits for the next MarkStale.
    mStale = false;
    NavGeometry geometry;
    Gather(geometry);
    uint64_t hash = HashWithSettings(geometry.Hash(), mSettings);
    // The generation stays the same here, so agents keep their paths.
    if (built() && hash == mHash) return true;

    auto& cache = BuildCache();
    auto cached = cache.find(hash);
    if (cached != cache.end()) return Install(hash, cached->second);

    auto packed = NavMeshBuilder::Build(geometry, mSettings);
    if (!packed) {
        LogError(packed.error());
        // The old mesh no longer matches the world, so it is dropped, and the zero hash goes with
        // it.
        mData.reset();
        mHash = 0;
        ++mGeneration;
        return false;
    }
    // The ninth distinct build empties the whole cache first. The installed mesh is unaffected
    // because it holds its own copy of the bytes.
    if (cache.size() >= kMaxCachedBuilds) cache.clear();
    auto& stored = cache[hash] = std::move(packed.value());
    return Install(hash, stored);
}

bool NavMesh::Install(uint64_t hash, const std::vector<unsigned char>& packed) {
    // Everything is set up in this local object; the members change only once both mesh and query
    // work.
    auto data = std::make_unique<NavMeshData>();
    // Detour frees the tile it owns, so it gets its own copy of the cached bytes.
    auto* tile =
        static_cast<unsigned char*>(dtAlloc(static_cast<int>(packed.size()), DT_ALLOC_PERM));
    std::memcpy(tile, packed.data(), packed.size());
    data->mesh = dtAllocNavMesh();
    if (!data->mesh || dtStatusFailed(data->mesh->init(tile, static_cast<int>(packed.size()),
                                                       DT_TILE_FREE_DATA))) {
        dtFree(tile);  // a refused tile stays ours
        LogError("navigation mesh: Detour refused the built tile");
        return false;
    }
    data->query = dtAllocNavMeshQuery();
    if (!data->query || dtStatusFailed(data->query->init(data->mesh, kMaxSearchNodes))) {
        // The mesh owns the tile by now, so `data` frees it on return and no dtFree belongs here.
        LogError("navigation mesh: the query could not be set up");
        return false;
    }
    // Destroys the previous mesh and query, so pointers taken from data() do not outlive this
    // line.
    mData = std::move(data);
    mHash = hash;
    ++mGeneration;
    return true;
}

bool NavMesh::EnsureBuilt() {
    if (mStale) Rebuild();
    return built();
}

bool NavMesh::SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                             int areaMask) {
    hit = NavMeshHit{};
    NavMesh& nav = current();
    if (!nav.EnsureBuilt() || maxDistance < 0.0f) return false;
    // Half sizes: the box reaches this far each way. With a maxDistance of 2, a point 1.5 off in
    // both x and z is inside it but 2.12 away, and is refused below.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    float nearest[3];
    if (!nav.mData->Nearest(&sourcePosition.x, extents, nearest)) return false;
    Vector3 point(nearest[0], nearest[1], nearest[2]);
    float distance = math::Distance(point, sourcePosition);
    // The search box reaches into its corners; the answer honours the radius.
    if (distance > maxDistance) return false;
    hit.position = point;
    hit.distance = distance;
    hit.hit = true;
    return true;
}

void NavMesh::AfterUpdate() {
    if (mAgents.empty()) return;
    // Comes before the time check, so a stale mesh is rebuilt even while the game is paused. The
    // result can be ignored because Step copes with a missing mesh.
    EnsureBuilt();
    float dt = Time::deltaTime();
    // An agent's step divides by dt to get its velocity, so zero must not reach it.
    if (dt <= 0.0f) return;
    // By index: an agent's step never adds or removes agents, but stays safe if one did.
    for (size_t i = 0; i < mAgents.size(); ++i) mAgents[i]->Step(dt);
}

void NavMesh::AddAgent(NavMeshAgent* agent) {
    // An agent listed twice would move twice per frame. The list does not own its agents; they
    // take themselves out when disabled.
    if (std::find(mAgents.begin(), mAgents.end(), agent) == mAgents.end()) mAgents.push_back(agent);
}

void NavMesh::RemoveAgent(NavMeshAgent* agent) {
    std::erase(mAgents, agent);
}

}  // namespace engine
