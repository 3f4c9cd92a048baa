/*
 * Casts a ray to each side of the body every frame, then starts or continues a wall run when the
 * strafe key matches a side that was hit. The probe has to come first, because the input step and
 * the direction of the sideways push both read the flags it sets. Without a body and an
 * orientation, nothing runs.
 */
#include "game/player/OnlyWallRun.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "kits/touch/Input.h"

namespace game {

using touch::ControlAction;
using touch::Input;

void OnlyWallRun::Update() {
    if (!rb || !orientation) return;
    CheckForWall();
    WallRunInput();
}

void OnlyWallRun::CheckForWall() {
    if (!orientation) return;
    engine::Vector3 origin = transform().position();
    engine::Vector3 right = orientation->right();
    isWallRight = engine::Physics::Raycast(origin, right, 1.0f, whatIsWall);
    isWallLeft = engine::Physics::Raycast(origin, -right, 1.0f, whatIsWall);
    // Gravity comes back when both rays miss; letting go of the strafe key does not trigger it.
    if (!isWallRight && !isWallLeft) StopWallRun();
}

void OnlyWallRun::WallRunInput() {
    // With walls on both sides and both keys held, StartWallrun runs twice and its pushes add up.
    if (Input::GetAction(ControlAction::MoveRight) && isWallRight) StartWallrun();
    if (Input::GetAction(ControlAction::MoveLeft) && isWallLeft) StartWallrun();
}

void OnlyWallRun::StartWallrun() {
    if (!rb || !orientation) return;
    rb->useGravity = false;
    isWallRunning = true;
    // Above maxWallSpeed the pushes stop, but gravity stays off and the run goes on.
    if (glm::length(rb->velocity()) <= maxWallSpeed) {
        float dt = engine::Time::deltaTime();
        rb->AddForce(orientation->forward() * wallrunForce * dt);
        // The sideways push is a fifth of the forward one and presses into the wall: a
        // wallrunForce of 1000 gives 200 to the right, or -200 for a left wall.
        float k = isWallRight ? 5.0f : -5.0f;
        rb->AddForce(orientation->right() * (wallrunForce / k) * dt);
    }
}

void OnlyWallRun::StopWallRun() {
    isWallRunning = false;
    if (rb) rb->useGravity = true;
}

IRONWAY_COMPONENT(OnlyWallRun) {
    r.field("whatIsWall", &OnlyWallRun::whatIsWall);
    r.field("wallrunForce", &OnlyWallRun::wallrunForce);
    r.field("maxWallrunTime", &OnlyWallRun::maxWallrunTime);
    r.field("maxWallSpeed", &OnlyWallRun::maxWallSpeed);
    r.field("isWallRight", &OnlyWallRun::isWallRight);
    r.field("isWallLeft", &OnlyWallRun::isWallLeft);
    r.field("isWallRunning", &OnlyWallRun::isWallRunning);
    r.field("maxWallRunCameraTilt", &OnlyWallRun::maxWallRunCameraTilt);
    r.field("wallRunCameraTilt", &OnlyWallRun::wallRunCameraTilt);
    r.field("playerCam", &OnlyWallRun::playerCam);
    r.field("orientation", &OnlyWallRun::orientation);
    r.field("rb", &OnlyWallRun::rb);
    r.method("CheckForWall", &OnlyWallRun::CheckForWall);
    r.method("WallRunInput", &OnlyWallRun::WallRunInput);
    r.method("StartWallrun", &OnlyWallRun::StartWallrun);
    r.method("StopWallRun", &OnlyWallRun::StopWallRun);
}

}  // namespace game
