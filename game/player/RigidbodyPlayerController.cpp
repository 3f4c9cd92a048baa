/*
 * Drives an on-foot player through forces on its rigid body. Each frame Update stores the movement
 * keys, triggers jumps, dashes, wall runs and climbing, turns the view, probes for walls and
 * updates energy; FixedUpdate then turns the stored axes into walking and braking forces. Floor
 * contacts set the grounded flag, and delayed calls clear it and end the jump cooldown. Input is
 * handled before the wall probe, so wall runs and jumps act on the flags of the previous probe.
 */
#include "game/player/RigidbodyPlayerController.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"
#include "game/core/SceneTable.h"
#include "game/player/LocomotionRules.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/Input.h"

namespace game {

using engine::ForceMode;
using engine::GameObject;
using engine::Time;
using touch::ControlAction;
using touch::Input;
namespace rules = locomotion;

namespace {
const Vector3 kUp{0.0f, 1.0f, 0.0f};
const Vector3 kDown{0.0f, -1.0f, 0.0f};
// Extra gravity while standing, and the press that keeps a slide on a slope.
constexpr float kExtraGravity = 10.0f;
constexpr float kSlidePressDown = 3000.0f;
constexpr float kLadderCatchForce = 500.0f;
constexpr float kTapWindow = 0.3f;
constexpr float kProbeLength = 1.0f;
}  // namespace

void RigidbodyPlayerController::Awake() {
    rb = GetComponent<engine::Rigidbody>();
    // The health set up before Awake becomes the maximum, so nothing may reduce it earlier.
    maxHealth = health;
    InitTopSpeed();
}

void RigidbodyPlayerController::Start() {
    // StopCrouch restores this scale, so it has to be taken before the first crouch.
    playerScale = transform().localScale();
    touch::Cursor::lockState = touch::CursorLockMode::Locked;
    touch::Cursor::visible = false;
}

bool RigidbodyPlayerController::HasBody() {
    if (rb && orientation) return true;
    ReportMissing(*this, !rb ? "rb" : "orientation");  // movement is off until it is set
    return false;
}

bool RigidbodyPlayerController::HasLook() {
    if (playerCam && orientation) return true;
    ReportMissing(*this, !playerCam ? "playerCam" : "orientation");  // look is off until set
    return false;
}

void RigidbodyPlayerController::Update() {
    if (!HasBody()) return;
    MyInput();
    if (!lockLook) Look();
    CheckForWall();
    EnergyManager();
    if (Input::GetActionDown(ControlAction::LeaveCourse)) {
        scenes::Load(scenes::kMainMenu);
    }

    float speed = glm::length(rb->velocity());
    ShowReadouts(speed);
    // The record is stored as a whole number: a speed of 12.6 stores 13, while 12.4 stores 12 and
    // keeps beating it without changing it.
    if (speedRecord < speed) speedRecord = static_cast<float>(rules::RoundToNearestEven(speed));
    // Clearing after the comparison keeps this frame's speed from refilling the record at once;
    // the read-out, already written, shows the change next frame.
    if (Input::GetActionDown(ControlAction::ResetRecord)) speedRecord = 0.0f;
}

void RigidbodyPlayerController::ShowReadouts(float speed) {
    if (currentVelocityDisplay) {
        currentVelocityDisplay->text =
            "currVel: " + std::to_string(rules::RoundToNearestEven(speed));
    }
    if (baseVelocityDisplay) {
        baseVelocityDisplay->text = "baseVel: " + rules::FormatFloat(baseSpeed);
    }
    if (recordVelocityDisplay) {
        recordVelocityDisplay->text = "recordVel: " + rules::FormatFloat(speedRecord);
    }
}

void RigidbodyPlayerController::FixedUpdate() {
    if (!HasBody()) return;
    Movement();
}

void RigidbodyPlayerController::MyInput() {
    if (!HasBody()) return;
    // The axes are kept in members because the physics step uses them later. Climb and Movement
    // may overwrite them before the next read.
    x = Input::GetAxisRaw("Horizontal");
    y = Input::GetAxisRaw("Vertical");
    jumping = Input::GetButton("Jump");
    // Keys by action, so the ones the player chose in the settings work here.
    crouching = Input::GetAction(ControlAction::Crouch);

    if (Input::GetActionDown(ControlAction::Crouch)) StartCrouch();
    if (Input::GetActionUp(ControlAction::Crouch)) StopCrouch();

    // Holding the button repeats ground jumps as each cooldown ends. Jumping off the ground needs
    // a fresh press and a double jump left, but does not wait for the cooldown.
    if (readyToJump && jumping && grounded) Jump();
    if (Input::GetButtonDown("Jump") && !grounded && doubleJumpsLeft > 0) Jump();

    // Forward double tap: both taps must land within the first tap's window.
    if (Input::GetActionDown(ControlAction::MoveForward) && wTapTimes <= 1) {
        wTapTimes += 1;
        Invoke("ResetTapTimes", kTapWindow);
    }
    // If the dash is not ready, the count stays at two until a pending reset, so a grounded
    // physics step in that time still lets the dash go off.
    if (wTapTimes == 2 && readyToDash) Dash();

    // No strafe key is needed: being airborne beside a wall is enough, and the push repeats every
    // frame. After a run ends, both sides must be clear before another can start.
    if (isWallRight && !grounded && readyToWallrun) StartWallrun();
    if (isWallLeft && !grounded && readyToWallrun) StartWallrun();
    if (!isWallRight && !isWallLeft && !readyToWallrun) readyToWallrun = true;

    engine::RaycastHit ladderHit;
    // Ladders may be climbable volumes (triggers) standing proud of their wall.
    bool onLadder =
        mLadderRay.Cast(world(), transform().position(), orientation->forward(), ladderHit,
                        kProbeLength, whatIsLadder, engine::QueryTriggerInteraction::Collide);
    if (onLadder && y > 0.9f) {
        Climb();
    } else {
        // Leaving the ladder, or easing off the forward input, rearms the catch in Climb.
        alreadyStoppedAtLadder = false;
    }
}

void RigidbodyPlayerController::Look() {
    if (!HasLook()) return;
    // The fixed step, not the frame time, scales the look: turning speed is frame-rate bound.
    float step = Time::fixedDeltaTime();
    float mouseX = Input::GetAxis("Mouse X") * sensitivity * step * sensMultiplier;
    float mouseY = Input::GetAxis("Mouse Y") * sensitivity * step * sensMultiplier;
    if (invertLook) mouseY = -mouseY;

    // Yaw is read back from the camera, so a turn made elsewhere is kept. Pitch accumulates in
    // xRotation, where the clamp stops it at straight up and straight down: 85 plus 10 ends at 90.
    float yaw = playerCam->localEulerAngles().y;
    desiredX = yaw + mouseX;
    xRotation = engine::math::Clamp(xRotation - mouseY, -90.0f, 90.0f);

    playerCam->SetLocalEulerAngles({xRotation, desiredX, wallRunCameraTilt});
    // The orientation gets yaw alone, so looking up or down does not tilt the axes the movement
    // forces follow.
    orientation->SetLocalEulerAngles({0.0f, desiredX, 0.0f});

    // Computed after the camera is set, so the new roll shows on the next look step.
    wallRunCameraTilt =
        rules::NextCameraRoll(wallRunCameraTilt, maxWallRunCameraTilt, Time::deltaTime(),
                              isWallRunning, isWallRight, isWallLeft);
}

void RigidbodyPlayerController::Movement() {
    if (!HasBody()) return;
    float dt = Time::deltaTime();
    rb->AddForce(kDown * dt * (crouching ? crouchGravityMultiplier : kExtraGravity));

    Vector2 mag = FindVelRelativeToLook();
    // Braking has to see the raw axes; after the gating below, an input dropped for excess speed
    // would look like a released key.
    CounterMovement(x, y, mag);

    if (grounded) {
        readyToDash = true;
        doubleJumpsLeft = startDoubleJumps;
        wallJumpsLeft = wallJumps;
        // A grounded crouch ends the step here, skipping walking forces and the top-speed
        // adaptation. During the jump cooldown it falls through and gets the crouching multipliers
        // instead.
        if (crouching && readyToJump) {
            rb->AddForce(kDown * dt * kSlidePressDown);
            return;
        }
    }

    // The gated values are written back to the members, so a second physics step in the same frame
    // starts from them.
    x = rules::GateInput(x, mag.x, baseSpeed);
    y = rules::GateInput(y, mag.y, baseSpeed);

    rules::WalkMultipliers m = rules::WalkForceMultipliers(grounded, crouching);
    // In the air both factors are a half, which leaves a quarter of the forward push and half of
    // the sideways one.
    rb->AddForce(orientation->forward() * y * moveSpeed * dt * m.overall * m.forward);
    rb->AddForce(orientation->right() * x * moveSpeed * dt * m.overall);

    AdaptTopSpeed();
}

Vector2 RigidbodyPlayerController::FindVelRelativeToLook() {
    if (!HasBody()) return Vector2(0.0f);
    return rules::VelocityRelativeToLook(orientation->eulerAngles().y, rb->velocity());
}

void RigidbodyPlayerController::CounterMovement(float x, float y, Vector2 mag) {
    if (!HasBody()) return;
    // CapsSpeedWhileWallRunning decides only whether the speed cap applies during a wall run; the
    // braking further down is skipped either way.
    if (isWallRunning && !CapsSpeedWhileWallRunning()) return;

    Vector3 velocity = rb->velocity();
    Vector3 capped = rules::CapHorizontalSpeed(velocity, baseSpeed);
    if (capped != velocity) rb->SetVelocity(capped);

    if (!grounded || jumping || isWallRunning) return;

    float dt = Time::deltaTime();
    if (crouching) {
        // Slide friction has a fixed size whatever the speed, and is zero when the body is
        // practically still.
        rb->AddForce(-(moveSpeed * dt * rules::DirectionOf(rb->velocity()) * slideCounterMovement));
        return;
    }
    // The braking force grows with the speed along its axis, and the minus sign turns it against
    // the motion: drifting right at 4 pushes left twice as hard as drifting at 2.
    if (rules::ShouldBrake(x, mag.x, threshold)) {
        rb->AddForce(orientation->right() * moveSpeed * dt * -mag.x * counterMovement);
    }
    if (rules::ShouldBrake(y, mag.y, threshold)) {
        rb->AddForce(orientation->forward() * moveSpeed * dt * -mag.y * counterMovement);
    }
}

void RigidbodyPlayerController::StartCrouch() {
    if (!HasBody()) return;
    transform().SetLocalScale(crouchScale);
    Vector3 p = transform().position();
    // StopCrouch undoes this half-unit drop, so the two offsets must stay equal or each crouch
    // would shift the player.
    transform().SetPosition({p.x, p.y - 0.5f, p.z});
    if (glm::length(rb->velocity()) > 0.5f && grounded) {
        rb->AddForce(orientation->forward() * slideForce);
    }
}

void RigidbodyPlayerController::StopCrouch() {
    transform().SetLocalScale(playerScale);
    Vector3 p = transform().position();
    transform().SetPosition({p.x, p.y + 0.5f, p.z});
}

void RigidbodyPlayerController::Jump() {
    if (!HasBody()) return;
    if (grounded) {
        GroundJump();
    } else if (!isWallRunning) {
        AirJump();
    }
    // Called after either branch, since WallJump itself checks for a wall run and a remaining wall
    // jump. A jump while both grounded and wall running therefore makes both kinds.
    WallJump();
}

void RigidbodyPlayerController::GroundJump() {
    readyToJump = false;
    rb->AddForce(kUp * jumpForce * 1.5f);
    rb->AddForce(normalVector * jumpForce * 0.5f);
    Vector3 v = rb->velocity();
    // Only the speed from before the jump is adjusted here; the pushes above act in the coming
    // step.
    rb->SetVelocity({v.x, rules::GroundJumpVerticalSpeed(v.y), v.z});
    Invoke("ResetJump", jumpCooldown);
}

void RigidbodyPlayerController::AirJump() {
    readyToJump = false;
    doubleJumpsLeft -= 1;
    rb->AddForce(orientation->forward() * jumpForce * 1.2f);
    rb->AddForce(kUp * jumpForce * 1.7f);
    rb->AddForce(normalVector * jumpForce * 0.7f);
    Vector3 v = rb->velocity();
    // Keeping 40 percent of the vertical speed softens a fall before the push: -10 becomes -4.
    rb->SetVelocity({v.x, v.y * 0.4f, v.z});
    Invoke("ResetJump", jumpCooldown);
}

void RigidbodyPlayerController::WallJump() {
    // Wall jumps are refilled by Movement on the ground, so a chain of them is limited until the
    // next landing.
    if (!isWallRunning || wallJumpsLeft <= 0) return;
    readyToJump = false;
    wallJumpsLeft -= 1;
    rules::WallJumpInput in;
    in.isWallLeft = isWallLeft;
    in.isWallRight = isWallRight;
    in.holdingA = Input::GetAction(ControlAction::MoveLeft);
    in.holdingD = Input::GetAction(ControlAction::MoveRight);
    in.jumpForce = jumpForce;
    in.normalVector = normalVector;
    in.forward = orientation->forward();
    in.right = orientation->right();
    in.up = orientation->up();
    rb->AddForce(rules::WallJumpForce(in));
    // The pushes above act in the coming step, so the jump starts from rest.
    rb->SetVelocity(Vector3(0.0f));
    Invoke("ResetJump", jumpCooldown);
}

void RigidbodyPlayerController::ResetJump() {
    readyToJump = true;
}

bool RigidbodyPlayerController::IsFloor(Vector3 v) {
    return rules::IsFloor(v, maxSlopeAngle);
}

void RigidbodyPlayerController::StopGrounded() {
    grounded = false;
}

void RigidbodyPlayerController::OnCollisionStay(engine::Collision& other) {
    GameObject* touched = other.gameObject();
    if (!touched || !whatIsGround.Contains(touched->layer())) return;
    for (int i = 0; i < other.contactCount(); ++i) {
        Vector3 normal = other.GetContact(i).normal;
        if (IsFloor(normal)) {
            grounded = true;
            cancellingGrounded = false;
            // The last floor normal in the list wins. It is kept after leaving the ground, and air
            // and wall jumps push along it.
            normalVector = normal;
            // Cancelling the pending lapse and clearing its flag lets the code below start a fresh
            // countdown. A contact too steep to be floor leaves a running countdown alone, so
            // leaning on a wall does not keep the player grounded.
            CancelInvoke("StopGrounded");
        }
    }
    // Grounding lapses three steps after the last floor contact, so a bump does not unground.
    if (!cancellingGrounded) {
        cancellingGrounded = true;
        Invoke("StopGrounded", Time::deltaTime() * 3.0f);
    }
}

void RigidbodyPlayerController::CheckForWall() {
    if (!HasBody()) return;
    Vector3 origin = transform().position();
    Vector3 right = orientation->right();
    isWallRight = mWallRayRight.Cast(world(), origin, right, wallHitR, kProbeLength, whatIsWall);
    isWallLeft = mWallRayLeft.Cast(world(), origin, -right, wallHitL, kProbeLength, whatIsWall);

    if (isWallLeft) {
        doubleJumpsLeft = startDoubleJumps;
    } else if (isWallRight) {
        if (resetDoubleJumpsOnWall) doubleJumpsLeft = startDoubleJumps;
    } else if (isWallRunning) {
        StopWallRun();
    }
}

void RigidbodyPlayerController::StartWallrun() {
    if (!HasBody()) return;
    engine::Log("StartWallrun");
    float dt = Time::deltaTime();
    elapsedWallTime += dt;
    isWallRunning = true;
    rb->AddForce(orientation->up() * wallrunUpwardForce * dt);
    // The speed limit holds back the forward and sideways pushes, not the upward one above.
    if (glm::length(rb->velocity()) <= maxWallSpeed) {
        rb->AddForce(orientation->forward() * wallrunForce * dt);
        // A fifth of the forward push, towards the wall.
        float k = isWallRight ? 5.0f : -5.0f;
        rb->AddForce(orientation->right() * (wallrunForce / k) * dt);
    }
}

void RigidbodyPlayerController::StopWallRun() {
    engine::Log("StopWallrun");
    readyToWallrun = false;
    isWallRunning = false;
    elapsedWallTime = 0.0f;
}

void RigidbodyPlayerController::Climb() {
    if (!HasBody()) return;
    float dt = Time::deltaTime();
    Vector3 v = rb->velocity();
    // The catch happens once per grab: it cancels a fall or slow rise and nudges the body towards
    // the ladder. Repeating it each frame would keep wiping out the climb as it builds up.
    if (v.y < 0.5f && !alreadyStoppedAtLadder) {
        rb->SetVelocity({v.x, 0.0f, v.z});
        alreadyStoppedAtLadder = true;
        rb->AddForce(orientation->forward() * kLadderCatchForce * dt);
    }
    if (glm::length(rb->velocity()) < maxClimbSpeed) {
        rb->AddForce(orientation->up() * climbForce * dt);
    }
    // Clearing the forward axis keeps the walking force from pushing into the ladder in the next
    // physics step.
    if (!Input::GetAction(ControlAction::MoveBack)) y = 0.0f;
}

void RigidbodyPlayerController::Dash() {
    if (!HasBody()) return;
    readyToDash = false;
    // Clearing the count stops one double tap from dashing again as soon as the dash is ready.
    wTapTimes = 0;
    rb->AddForce(orientation->forward() * dashForce);
}

void RigidbodyPlayerController::DashInDirection(Vector3 dir, float force) {
    if (!rb) return;
    // The length of dir scales the push, so a caller wanting exactly the given force passes a unit
    // vector.
    rb->AddForce(dir * force, ForceMode::Impulse);
}

void RigidbodyPlayerController::ResetTapTimes() {
    wTapTimes = 0;
}

void RigidbodyPlayerController::EnergyManager() {
    // Runs after the wall probe in Update, so a run that has just ended no longer drains energy
    // this frame.
    energy = rules::NextEnergy(energy, energyRegen, Time::deltaTime(), isWallRunning, rocketActive);
    if (energyBar) {
        // The bar's maximum matches the level at which NextEnergy stops regaining.
        energyBar->SetMaxValue(100.0f);
        energyBar->SetCurrentValue(energy);
    }
}

}  // namespace game
