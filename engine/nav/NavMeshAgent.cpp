#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/detail/NavMeshData.h"

namespace engine {
namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 16;
// Closer than this to the stopping point counts as arrived.
constexpr float kArrived = 0.01f;
// A move of the object by other code farther than this is a teleport, not a push.
constexpr float kTeleportDistance = 3.0f;
// Where the agent may stand, around its own position.
constexpr float kAnchorExtents[3] = {2.0f, 4.0f, 2.0f};
// A target that moves is followed by dragging the path's end when it moved less than this...
constexpr float kNudgeDistance = 3.0f;
// ...and planned afresh at least this often (real seconds), so the path stays short.
constexpr double kReplanInterval = 0.5;
// Ever wider searches for the nearest walkable point to a destination.
constexpr float kDestinationExtents[][3] = {
    {2.0f, 4.0f, 2.0f}, {10.0f, 20.0f, 10.0f}, {50.0f, 100.0f, 50.0f}};

Vector3 ToVector(const float* v) {
    return Vector3(v[0], v[1], v[2]);
}
Vector3 Flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

}  // namespace

IRONWAY_COMPONENT(NavMeshAgent) {
    r.field("speed", &NavMeshAgent::speed);
    r.field("acceleration", &NavMeshAgent::acceleration);
    r.field("angularSpeed", &NavMeshAgent::angularSpeed);
    r.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    r.field("autoBraking", &NavMeshAgent::autoBraking);
    r.field("radius", &NavMeshAgent::radius);
    r.field("height", &NavMeshAgent::height);
    r.field("baseOffset", &NavMeshAgent::baseOffset);
    r.field("updatePosition", &NavMeshAgent::updatePosition);
    r.field("updateRotation", &NavMeshAgent::updateRotation);
    r.property<bool>(
        "isStopped", [](const NavMeshAgent& a) { return a.isStopped(); },
        [](NavMeshAgent& a, const bool& v) { a.SetIsStopped(v); });
    r.method("Stop", &NavMeshAgent::Stop);
    r.method("Resume", &NavMeshAgent::Resume);
    r.method("ResetPath", &NavMeshAgent::ResetPath);
}

namespace {

// A plan as it came out of the search, for the same trip asked for again.
struct RememberedPlan {
    bool used = false;
    uint32_t generation = 0;
    dtPolyRef from = 0;
    float fromPosition[3] = {};
    Vector3 target{0.0f};
    float end[3] = {};
    std::vector<dtPolyRef> polys;
    bool partial = false;
    float remaining = 0.0f;
};

bool SameBits(const float* a, const float* b, size_t count) {
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

}  // namespace

struct NavMeshAgent::Path {
    Path() { corridor.init(kMaxPathPolys); }
    dtPathCorridor corridor;
    // Two callers on one agent may send it two destinations in turn every frame (the boss's
    // mover and its soldier's patrol): while it stands on the same mesh, each asks for the
    // plan it asked for a frame ago, and the search would find the same path again.
    std::array<RememberedPlan, 2> plans;
    size_t nextPlan = 0;

    const RememberedPlan* Recall(uint32_t generation, const Vector3& target) const {
        for (const RememberedPlan& plan : plans) {
            if (plan.used && plan.generation == generation &&
                plan.from == corridor.getFirstPoly() &&
                SameBits(plan.fromPosition, corridor.getPos(), 3) &&
                SameBits(&plan.target.x, &target.x, 3)) {
                return &plan;
            }
        }
        return nullptr;
    }
};

NavMeshAgent::NavMeshAgent() : mPath(std::make_unique<Path>()) {}
NavMeshAgent::~NavMeshAgent() = default;

void NavMeshAgent::OnEnable() {
    if (auto* nav = world().system<NavMesh>()) nav->AddAgent(this);
}

void NavMeshAgent::OnDisable() {
    if (auto* nav = world().system<NavMesh>()) nav->RemoveAgent(this);
    mVelocity = Vector3(0.0f);
}

void NavMeshAgent::LogOnce(bool& flag, const char* what) {
    if (flag) return;
    flag = true;
    LogError(fmt::format("NavMeshAgent on \"{}\": {}", World::PathOf(gameObject()), what));
}

Vector3 NavMeshAgent::Feet() const {
    return transform().position() - Vector3(0.0f, baseOffset, 0.0f);
}

void NavMeshAgent::Place(const Vector3& feet) {
    mWritten = feet;
    if (updatePosition) transform().SetPosition(feet + Vector3(0.0f, baseOffset, 0.0f));
}

bool NavMeshAgent::Anchor(const Vector3& feet) {
    NavMesh& nav = NavMesh::Of(world());
    mOnMesh = false;
    if (!nav.EnsureBuilt()) {
        LogOnce(mLoggedNoMesh, "there is no navigation mesh");
        return false;
    }
    float nearest[3];
    dtPolyRef ref = nav.data()->Nearest(&feet.x, kAnchorExtents, nearest);
    if (!ref) {
        LogOnce(mLoggedOffMesh, "not on the navigation mesh");
        return false;
    }
    mPath->corridor.reset(ref, nearest);
    mGeneration = nav.generation();
    mOnMesh = true;
    mLoggedOffMesh = false;
    Place(ToVector(nearest));
    return true;
}

bool NavMeshAgent::isOnNavMesh() {
    NavMesh& nav = NavMesh::Of(world());
    if (mOnMesh && mGeneration == nav.generation() && nav.built()) return true;
    return Anchor(Feet());
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
    if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) {
        LogOnce(mLoggedNoDestination, "a destination that is not a number");
        return false;
    }
    if (!isOnNavMesh()) return false;
    // Callers that chase a target send it every frame: an unchanged one keeps its path, and
    // one that moved a little drags the path's end along, with a full plan now and then.
    if (mHasPath) {
        if (math::SqrMagnitude(target - mRequested) < 1e-6f) return true;
        bool recent = world().time().unscaledTime - mPlannedAt < kReplanInterval;
        if (recent && math::Distance(target, mRequested) < kNudgeDistance) {
            // Out of reach, the end stays the nearest reachable point until the next plan:
            // searching the whole mesh every frame is what costs.
            if (mPartial || Nudge(target)) {
                mRequested = target;
                return true;
            }
        }
    }
    mRequested = target;
    return Plan(target);
}

bool NavMeshAgent::Nudge(const Vector3& target) {
    NavMeshData& data = *NavMesh::Of(world()).data();
    float end[3];
    dtPolyRef endRef = data.Nearest(&target.x, kDestinationExtents[0], end);
    dtPathCorridor& corridor = mPath->corridor;
    if (!endRef || !corridor.moveTargetPosition(end, data.query, &data.filter)) return false;
    // Slid along the surface to the new end without a wall in the way: keep it.
    Vector3 reached = ToVector(corridor.getTarget());
    if (corridor.getLastPoly() != endRef ||
        math::Distance(Flat(reached), Flat(ToVector(end))) > 0.05f) {
        return false;
    }
    mDestination = reached;
    UpdateRemaining();
    return true;
}

bool NavMeshAgent::Plan(const Vector3& target) {
    NavMesh& nav = NavMesh::Of(world());
    NavMeshData& data = *nav.data();
    dtPathCorridor& corridor = mPath->corridor;
    if (const RememberedPlan* plan = mPath->Recall(nav.generation(), target)) {
        corridor.setCorridor(plan->end, plan->polys.data(), static_cast<int>(plan->polys.size()));
        mLoggedNoDestination = false;
        mPartial = plan->partial;
        mPlannedAt = world().time().unscaledTime;
        mDestination = ToVector(plan->end);
        mHasPath = true;
        mRemaining = plan->remaining;
        return true;
    }
    RememberedPlan& plan = mPath->plans[mPath->nextPlan];
    plan.used = false;
    plan.generation = nav.generation();
    plan.from = corridor.getFirstPoly();
    dtVcopy(plan.fromPosition, corridor.getPos());
    plan.target = target;
    float end[3];
    dtPolyRef endRef = 0;
    for (const auto& extents : kDestinationExtents) {
        endRef = data.Nearest(&target.x, extents, end);
        if (endRef) break;
    }
    if (!endRef) {
        // Callers retry every frame: one line until a destination works again.
        std::string what = fmt::format("no walkable point near ({:.1f}, {:.1f}, {:.1f})", target.x,
                                       target.y, target.z);
        LogOnce(mLoggedNoDestination, what.c_str());
        return false;
    }
    mLoggedNoDestination = false;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status = data.query->findPath(corridor.getFirstPoly(), endRef, corridor.getPos(), end,
                                           &data.filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // Out of reach: walk to the point of the nearest reachable polygon closest to the target.
    if (polys[count - 1] != endRef)
        data.query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
    corridor.setCorridor(end, polys, count);
    mPartial = polys[count - 1] != endRef;
    mPlannedAt = world().time().unscaledTime;
    mDestination = ToVector(end);
    mHasPath = true;
    UpdateRemaining();
    dtVcopy(plan.end, end);
    plan.polys.assign(polys, polys + count);
    plan.partial = mPartial;
    plan.remaining = mRemaining;
    plan.used = true;
    mPath->nextPlan = (mPath->nextPlan + 1) % mPath->plans.size();
    return true;
}

void NavMeshAgent::ResetPath() {
    mHasPath = false;
    if (mOnMesh) mPath->corridor.reset(mPath->corridor.getFirstPoly(), mPath->corridor.getPos());
}

bool NavMeshAgent::Warp(const Vector3& position) {
    mHasPath = false;
    mVelocity = Vector3(0.0f);
    return Anchor(position);
}

float NavMeshAgent::remainingDistance() const {
    return mHasPath ? mRemaining : std::numeric_limits<float>::infinity();
}

// The next turns of the path, as the corridor sees them from the agent.
struct NavMeshAgent::Corners {
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int count = 0;
};

void NavMeshAgent::FindCorners(Corners& corners) {
    NavMeshData& data = *NavMesh::Of(world()).data();
    corners.count = mPath->corridor.findCorners(corners.verts, corners.flags, corners.refs,
                                                kMaxCorners, data.query, &data.filter);
}

float NavMeshAgent::PathLength(const Corners& corners) const {
    Vector3 at = ToVector(mPath->corridor.getPos());
    float total = 0.0f;
    for (int i = 0; i < corners.count; ++i) {
        Vector3 corner = ToVector(&corners.verts[i * 3]);
        total += math::Distance(at, corner);
        at = corner;
    }
    // More corners than were asked for: the rest of the way is at least the straight line.
    int n = corners.count;
    if (n == kMaxCorners && !(corners.flags[n - 1] & DT_STRAIGHTPATH_END)) {
        total += math::Distance(at, ToVector(mPath->corridor.getTarget()));
    }
    return total;
}

void NavMeshAgent::UpdateRemaining() {
    Corners corners;
    FindCorners(corners);
    mRemaining = PathLength(corners);
}

void NavMeshAgent::Step(float dt) {
    NavMesh& nav = NavMesh::Of(world());
    NavMeshData* data = nav.data();
    if (!data) {
        mOnMesh = false;
        return;
    }
    Vector3 feet = Feet();
    // A new mesh has new polygons: stand on it again and plan the same trip on it.
    if (!mOnMesh || mGeneration != nav.generation()) {
        if (!Anchor(feet)) return;
        if (mHasPath) mHasPath = Plan(mRequested);
        feet = mWritten;
    } else if (!updatePosition) {
        // Driven by other code: the agent walks on from where it last stood on the mesh.
        feet = ToVector(mPath->corridor.getPos());
    } else {
        // Other code moved the object (a push, a spawn): follow it over the surface.
        Vector3 moved = Flat(feet - mWritten);
        if (math::Magnitude(moved) > kTeleportDistance) {
            if (!Anchor(feet)) return;
            if (mHasPath) mHasPath = Plan(mRequested);
        } else if (math::SqrMagnitude(moved) > 1e-8f) {
            mPath->corridor.movePosition(&feet.x, data->query, &data->filter);
        }
        feet = ToVector(mPath->corridor.getPos());
    }
    FollowPath(dt, feet);
}

void NavMeshAgent::FollowPath(float dt, const Vector3& feet) {
    NavMeshData& data = *NavMesh::Of(world()).data();
    dtPathCorridor& corridor = mPath->corridor;
    Vector3 desired(0.0f);
    Vector3 endOffset(0.0f);
    bool endIsNext = false;
    if (mHasPath) {
        Corners corners;
        FindCorners(corners);
        const int n = corners.count;
        mRemaining = PathLength(corners);
        if (n > 0) {
            // Straighten the corridor towards the corner after next, as crowds do (the
            // straighter way shows from the next frame on).
            const float* ahead = &corners.verts[std::min(1, n - 1) * 3];
            corridor.optimizePathVisibility(ahead, radius * 30.0f, data.query, &data.filter);
        }
        float toStop = mRemaining - stoppingDistance;
        Vector3 toCorner = n > 0 ? Flat(ToVector(corners.verts) - feet) : Vector3(0.0f);
        endIsNext = n > 0 && (corners.flags[0] & DT_STRAIGHTPATH_END) != 0;
        if (endIsNext) endOffset = toCorner;
        if (n > 0 && !mIsStopped && toStop > kArrived) {
            float wanted = speed;
            if (autoBraking)
                wanted = std::min(wanted, std::sqrt(2.0f * std::max(0.0f, acceleration) * toStop));
            desired = math::Normalized(toCorner) * wanted;
        }
    }
    mDesiredVelocity = desired;
    Vector3 velocity =
        math::MoveTowards(Flat(mVelocity), desired, std::max(0.0f, acceleration) * dt);
    Vector3 step = velocity * dt;
    // Never past the end of the path.
    float toEnd = math::Magnitude(endOffset);
    if (endIsNext && math::Magnitude(step) > toEnd) step = endOffset;
    if (math::SqrMagnitude(step) < 1e-12f) {
        mVelocity = Vector3(0.0f);
        Place(feet);
        return;
    }
    Vector3 wantedPos = feet + step;
    corridor.movePosition(&wantedPos.x, data.query, &data.filter);
    Vector3 reached = ToVector(corridor.getPos());
    // The velocity is what the surface let the agent do.
    mVelocity = Flat(reached - feet) / dt;
    if (mHasPath) UpdateRemaining();
    if (updateRotation && math::Magnitude(mVelocity) > 0.1f) {
        Quaternion facing = math::LookRotation(Flat(mVelocity));
        transform().SetRotation(
            math::RotateTowards(transform().rotation(), facing, std::max(0.0f, angularSpeed) * dt));
    }
    Place(reached);
}

}  // namespace engine
