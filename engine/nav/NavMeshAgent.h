// An agent that walks its object over the navigation mesh to a destination, around obstacles,
// with the steering of common engines: speed, acceleration, turning speed, stopping distance
// and braking on arrival. The navigation mesh moves every agent once a frame, after Update.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMesh;

class NavMeshAgent : public Component {
public:
    NavMeshAgent();
    ~NavMeshAgent() override;

    float speed = 3.5f;           // top speed, metres per second
    float acceleration = 8.0f;    // metres per second squared, speeding up and braking alike
    float angularSpeed = 120.0f;  // degrees per second of turning towards the way it walks
    float stoppingDistance = 0.0f;
    bool autoBraking = true;  // slow down to stop at the stopping distance, not overshoot it
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the object stands this high above the mesh
    bool updatePosition = true;
    bool updateRotation = true;

    // Plans a path at once (so a path is never pending). A destination off the mesh or out of
    // reach becomes the nearest point the agent can walk to. False without a mesh under the
    // agent or anywhere near the destination.
    bool SetDestination(const Vector3& target);
    Vector3 destination() const { return mDestination; }
    // Along the path to its end; infinity while the agent has no path.
    float remainingDistance() const;
    bool pathPending() const { return false; }
    bool hasPath() const { return mHasPath; }
    bool isStopped() const { return mIsStopped; }
    void SetIsStopped(bool stopped) { mIsStopped = stopped; }
    void Stop() { mIsStopped = true; }
    void Resume() { mIsStopped = false; }
    Vector3 velocity() const { return mVelocity; }
    Vector3 desiredVelocity() const { return mDesiredVelocity; }
    // Moves the agent to the nearest point of the mesh at `position`, dropping its path.
    bool Warp(const Vector3& position);
    bool isOnNavMesh();
    void ResetPath();

    void OnEnable() override;
    void OnDisable() override;
    // One frame of movement; called by the navigation mesh.
    void Step(float dt);

private:
    struct Path;
    struct Corners;
    void FindCorners(Corners& corners);
    float PathLength(const Corners& corners) const;
    bool Anchor(const Vector3& feet);
    bool Plan(const Vector3& target);
    bool Nudge(const Vector3& target);
    void FollowPath(float dt, const Vector3& feet);
    Vector3 Feet() const;
    void Place(const Vector3& feet);
    void UpdateRemaining();
    void LogOnce(bool& flag, const char* what);

    std::unique_ptr<Path> mPath;
    Vector3 mDestination{0.0f};
    Vector3 mRequested{0.0f};
    Vector3 mVelocity{0.0f};
    Vector3 mDesiredVelocity{0.0f};
    Vector3 mWritten{0.0f};
    float mRemaining = 0.0f;
    double mPlannedAt = 0.0;
    uint32_t mGeneration = 0;
    bool mPartial = false;
    bool mHasPath = false;
    bool mIsStopped = false;
    bool mOnMesh = false;
    bool mLoggedNoMesh = false;
    bool mLoggedOffMesh = false;
    bool mLoggedNoDestination = false;
};

}  // namespace engine
