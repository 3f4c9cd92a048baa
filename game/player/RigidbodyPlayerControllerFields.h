// Registration of the shared controller's editor fields and methods, for both profiles;
// each profile lists its own extras and its own order of the top-speed pair.
#pragma once

#include "engine/core/Registry.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/ProgressBar.h"
#include "engine/ui/Text.h"
#include "game/player/RigidbodyPlayerController.h"

namespace game {

// Picks which of startBaseSpeed and baseSpeed is registered first; nothing else in the
// registration depends on it. playerMovement passes StartThenBase and pmVersion01 passes
// BaseThenStart.
enum class TopSpeedFieldOrder { StartThenBase, BaseThenStart };

// Owner must derive from RigidbodyPlayerController without virtual inheritance, or the
// member-pointer casts below do not compile. A profile calls this first, then registers its own
// fields, then calls DescribeGroundingFlag, because the order of calls is the order of
// registration.
template <class Owner>
void DescribeRigidbodyPlayerController(engine::TypeBuilder<Owner>& r, TopSpeedFieldOrder order) {
    using C = RigidbodyPlayerController;
    // Members of the shared base, seen as members of the profile being registered.
    auto f = [&r]<class T>(const char* name, T C::*member) {
        // Naming an inherited member gives a pointer typed on the base class, so it is converted
        // to Owner here for the builder of the derived type. The word template is required because
        // the type of r depends on Owner.
        r.template field<T>(name, static_cast<T Owner::*>(member));
    };
    // Return and parameter types are deduced from the pointer; for CounterMovement, R is void and
    // Args is float, float, Vector2. The pattern matches only non-const, non-overloaded methods,
    // so a const one would need a lambda of its own.
    auto m = [&r]<class R, class... Args>(const char* name, R (C::*method)(Args...)) {
        r.method(name, static_cast<R (Owner::*)(Args...)>(method));
    };

    f("playerCam", &C::playerCam);
    f("orientation", &C::orientation);
    f("rb", &C::rb);
    f("lockLook", &C::lockLook);
    f("xRotation", &C::xRotation);
    f("sensitivity", &C::sensitivity);
    f("sensMultiplier", &C::sensMultiplier);
    // invertLook sits just before energy in the class but is not registered, which keeps it out of
    // scene data as its declaration demands.
    f("energy", &C::energy);
    f("energyRegen", &C::energyRegen);
    f("health", &C::health);
    f("regen", &C::regen);
    f("maxHealth", &C::maxHealth);
    f("fighting", &C::fighting);
    f("energyBar", &C::energyBar);
    f("healthBar", &C::healthBar);
    f("inputVector", &C::inputVector);
    f("moveSpeed", &C::moveSpeed);
    // Both branches register the same two fields, so a change to one must be made in the other as
    // well.
    if (order == TopSpeedFieldOrder::StartThenBase) {
        f("startBaseSpeed", &C::startBaseSpeed);
        f("baseSpeed", &C::baseSpeed);
    } else {
        f("baseSpeed", &C::baseSpeed);
        f("startBaseSpeed", &C::startBaseSpeed);
    }
    f("grounded", &C::grounded);
    f("whatIsGround", &C::whatIsGround);
    f("counterMovement", &C::counterMovement);
    f("threshold", &C::threshold);
    f("maxSlopeAngle", &C::maxSlopeAngle);
    f("crouchScale", &C::crouchScale);
    f("playerScale", &C::playerScale);
    f("slideForce", &C::slideForce);
    f("slideCounterMovement", &C::slideCounterMovement);
    f("crouchGravityMultiplier", &C::crouchGravityMultiplier);
    f("readyToJump", &C::readyToJump);
    f("jumpCooldown", &C::jumpCooldown);
    f("jumpForce", &C::jumpForce);
    f("startDoubleJumps", &C::startDoubleJumps);
    f("doubleJumpsLeft", &C::doubleJumpsLeft);
    f("x", &C::x);
    f("y", &C::y);
    f("jumping", &C::jumping);
    f("sprinting", &C::sprinting);
    f("crouching", &C::crouching);
    f("airForwardForce", &C::airForwardForce);
    f("dashForce", &C::dashForce);
    f("dashTime", &C::dashTime);
    f("readyToDash", &C::readyToDash);
    f("wTapTimes", &C::wTapTimes);
    f("maxRocketTime", &C::maxRocketTime);
    f("rocketForce", &C::rocketForce);
    f("rocketActive", &C::rocketActive);
    f("readyToRocket", &C::readyToRocket);
    // The string is the name scenes and the editor know, so its spelling has to survive even if
    // the C++ member is renamed.
    f("alreadyInvokedRockedStop", &C::alreadyInvokedRockedStop);
    f("rocketTimer", &C::rocketTimer);
    f("normalVector", &C::normalVector);
    f("wallNormalVector", &C::wallNormalVector);
    f("whatIsWall", &C::whatIsWall);
    // The two RaycastHit members declared before these flags, wallHitR and wallHitL, are not
    // registered; only the resulting booleans are.
    f("isWallRight", &C::isWallRight);
    f("isWallLeft", &C::isWallLeft);
    f("maxWallrunTime", &C::maxWallrunTime);
    f("wallrunForce", &C::wallrunForce);
    f("wallrunUpwardForce", &C::wallrunUpwardForce);
    f("maxWallSpeed", &C::maxWallSpeed);
    f("wallJumps", &C::wallJumps);
    f("wallJumpsLeft", &C::wallJumpsLeft);
    f("readyToWallrun", &C::readyToWallrun);
    f("isWallRunning", &C::isWallRunning);
    f("resetDoubleJumpsOnWall", &C::resetDoubleJumpsOnWall);
    f("maxWallRunCameraTilt", &C::maxWallRunCameraTilt);
    f("wallRunCameraTilt", &C::wallRunCameraTilt);
    f("climbForce", &C::climbForce);
    f("maxClimbSpeed", &C::maxClimbSpeed);
    f("whatIsLadder", &C::whatIsLadder);
    f("alreadyStoppedAtLadder", &C::alreadyStoppedAtLadder);
    f("speedRecord", &C::speedRecord);
    f("baseVelocityDisplay", &C::baseVelocityDisplay);
    f("currentVelocityDisplay", &C::currentVelocityDisplay);
    f("recordVelocityDisplay", &C::recordVelocityDisplay);
    f("elapsedWallTime", &C::elapsedWallTime);
    // cancellingGrounded is held back for DescribeGroundingFlag, which lets a profile place its
    // own fields between this one and the flag.
    f("desiredX", &C::desiredX);

    // Only public methods can be listed, since this free function has no access to the protected
    // hooks or the private jump helpers.
    m("MyInput", &C::MyInput);
    m("Look", &C::Look);
    m("Movement", &C::Movement);
    m("FindVelRelativeToLook", &C::FindVelRelativeToLook);
    m("CounterMovement", &C::CounterMovement);
    m("StartCrouch", &C::StartCrouch);
    m("StopCrouch", &C::StopCrouch);
    m("Jump", &C::Jump);
    m("ResetJump", &C::ResetJump);
    m("IsFloor", &C::IsFloor);
    m("StopGrounded", &C::StopGrounded);
    m("CheckForWall", &C::CheckForWall);
    m("EnergyManager", &C::EnergyManager);
    m("Dash", &C::Dash);
    m("DashInDirection", &C::DashInDirection);
    m("StartWallrun", &C::StartWallrun);
    m("StopWallRun", &C::StopWallRun);
    m("Climb", &C::Climb);
    m("ResetTapTimes", &C::ResetTapTimes);
}

// The flag after the profile's own fields, as the editor lists it last.
template <class Owner>
void DescribeGroundingFlag(engine::TypeBuilder<Owner>& r) {
    // The cast turns the base-class member pointer into one on Owner, as the shared field helper
    // does; here the type is simply spelled out as bool.
    r.template field<bool>(
        "cancellingGrounded",
        static_cast<bool Owner::*>(&RigidbodyPlayerController::cancellingGrounded));
}

}  // namespace game
