#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourPathCorridor.h>

#include <cmath>
#include <fmt/format.h>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshData.h"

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
// Ever wider searches for the nearest walkable point to a destination.
constexpr float kDestinationExtents[][3] = {{2.0f, 4.0f, 2.0f}, {10.0f, 20.0f, 10.0f},
                                            {50.0f, 100.0f, 50.0f}};

Vector3 ToVector(const float* v) { return Vector3(v[0], v[1], v[2]); }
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

struct NavMeshAgent::Path {
    Path() { corridor.init(kMaxPathPolys); }
    dtPathCorridor corridor;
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

Vector3 NavMeshAgent::Feet() const { return transform().position() - Vector3(0.0f, baseOffset, 0.0f); }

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
    if (!isOnNavMesh()) return false;
    // Callers that chase a target send it every frame: an unchanged one keeps its path.
    if (mHasPath && math::SqrMagnitude(target - mRequested) < 1e-6f) return true;
    mRequested = target;
    return Plan(target);
}

bool NavMeshAgent::Plan(const Vector3& target) {
    NavMeshData& data = *NavMesh::Of(world()).data();
    float end[3];
    dtPolyRef endRef = 0;
    for (const auto& extents : kDestinationExtents) {
        endRef = data.Nearest(&target.x, extents, end);
        if (endRef) break;
    }
    if (!endRef) {
        LogError(fmt::format("NavMeshAgent on \"{}\": no walkable point near ({:.1f}, {:.1f}, {:.1f})",
                             World::PathOf(gameObject()), target.x, target.y, target.z));
        return false;
    }
    dtPathCorridor& corridor = mPath->corridor;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    dtStatus status = data.query->findPath(corridor.getFirstPoly(), endRef, corridor.getPos(), end,
                                           &data.filter, polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return false;
    // Out of reach: walk to the point of the nearest reachable polygon closest to the target.
    if (polys[count - 1] != endRef) data.query->closestPointOnPoly(polys[count - 1], end, end, nullptr);
    corridor.setCorridor(end, polys, count);
    mDestination = ToVector(end);
    mHasPath = true;
    UpdateRemaining();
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

void NavMeshAgent::UpdateRemaining() {
    NavMeshData& data = *NavMesh::Of(world()).data();
    float corners[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef refs[kMaxCorners];
    int n = mPath->corridor.findCorners(corners, flags, refs, kMaxCorners, data.query, &data.filter);
    Vector3 at = ToVector(mPath->corridor.getPos());
    float total = 0.0f;
    for (int i = 0; i < n; ++i) {
        Vector3 corner = ToVector(&corners[i * 3]);
        total += math::Distance(at, corner);
        at = corner;
    }
    // More corners than were asked for: the rest of the way is at least the straight line.
    if (n == kMaxCorners && !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
        total += math::Distance(at, ToVector(mPath->corridor.getTarget()));
    }
    mRemaining = total;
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
        if (mHasPath) Plan(mRequested);
        feet = mWritten;
    } else if (updatePosition) {
        // Other code moved the object (a push, a spawn): follow it over the surface.
        Vector3 moved = Flat(feet - mWritten);
        if (math::Magnitude(moved) > kTeleportDistance) {
            if (!Anchor(feet)) return;
            if (mHasPath) Plan(mRequested);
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
        float corners[kMaxCorners * 3];
        unsigned char flags[kMaxCorners];
        dtPolyRef refs[kMaxCorners];
        int n = corridor.findCorners(corners, flags, refs, kMaxCorners, data.query, &data.filter);
        if (n > 0) {
            // Straighten the corridor towards the corner after next, as crowds do.
            const float* ahead = &corners[std::min(1, n - 1) * 3];
            corridor.optimizePathVisibility(ahead, radius * 30.0f, data.query, &data.filter);
            n = corridor.findCorners(corners, flags, refs, kMaxCorners, data.query, &data.filter);
        }
        UpdateRemaining();
        float toStop = mRemaining - stoppingDistance;
        Vector3 toCorner = n > 0 ? Flat(ToVector(corners) - feet) : Vector3(0.0f);
        endIsNext = n > 0 && (flags[0] & DT_STRAIGHTPATH_END) != 0;
        if (endIsNext) endOffset = toCorner;
        if (n > 0 && !mIsStopped && toStop > kArrived) {
            float wanted = speed;
            if (autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * acceleration * toStop));
            desired = math::Normalized(toCorner) * wanted;
        }
    }
    mDesiredVelocity = desired;
    Vector3 velocity = math::MoveTowards(Flat(mVelocity), desired, acceleration * dt);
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
        transform().SetRotation(math::RotateTowards(transform().rotation(), facing, angularSpeed * dt));
    }
    Place(reached);
}

}  // namespace engine
