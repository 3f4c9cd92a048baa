// The navigation mesh of a world: built with Recast from the geometry marked for navigation
// (when a scene has loaded, when the first agent needs it, or when asked), queried with Detour,
// and the frame step that moves every agent on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/WorldSystem.h"
#include "engine/nav/NavMeshSettings.h"

namespace engine {

class World;
class NavGeometry;
class NavMeshAgent;
struct NavMeshData;  // Detour's mesh and query; only the navigation sources see inside

// The nearest point on the mesh found by SamplePosition.
struct NavMeshHit {
    Vector3 position{0.0f};
    float distance = 0.0f;
    bool hit = false;
};

class NavMesh final : public WorldSystem {
public:
    static constexpr int AllAreas = -1;

    explicit NavMesh(World& world);
    ~NavMesh() override;

    // The navigation mesh of a world (of the running one for the second form).
    static NavMesh& Of(World& world);
    static NavMesh& current();

    // Builds from the world's marked geometry now; identical geometry reuses its last build.
    // False (and an error line) when nothing walkable was found.
    static bool Build(World& world);
    // The nearest point on the mesh within `maxDistance` of `sourcePosition`.
    static bool SamplePosition(const Vector3& sourcePosition, NavMeshHit& hit, float maxDistance,
                               int areaMask = AllAreas);

    bool Rebuild();
    // Builds if the marked geometry changed since the last build; true when a mesh exists.
    bool EnsureBuilt();
    void MarkStale() { mStale = true; }
    bool built() const;
    uint64_t contentHash() const { return mHash; }
    int polygonCount() const;
    // Bumped whenever a different mesh replaces the current one (agents re-anchor).
    uint32_t generation() const { return mGeneration; }
    NavMeshSettings& settings() { return mSettings; }

    // More sources of geometry (colliders, terrain) join the gathering without the navigation
    // code knowing their types.
    using Gatherer = std::function<void(World&, NavGeometry&)>;
    static bool RegisterGatherer(Gatherer gatherer);
    void Gather(NavGeometry& geometry) const;

    void AfterUpdate() override;
    void AddAgent(NavMeshAgent* agent);
    void RemoveAgent(NavMeshAgent* agent);
    const std::vector<NavMeshAgent*>& agents() const { return mAgents; }
    NavMeshData* data() { return mData.get(); }

private:
    bool Install(uint64_t hash, const std::vector<unsigned char>& packed);

    World& mWorld;
    NavMeshSettings mSettings;
    std::unique_ptr<NavMeshData> mData;
    std::vector<NavMeshAgent*> mAgents;
    uint64_t mHash = 0;
    uint32_t mGeneration = 0;
    bool mStale = true;
};

}  // namespace engine
