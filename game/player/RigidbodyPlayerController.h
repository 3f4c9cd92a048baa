// The rigid-body first-person controller shared by both on-foot profiles: input, look,
// forces, counter-movement, ground detection, jumps, crouch and slide, wall-run, wall jump,
// ladder, dash and energy. The profiles differ only in how the top speed is set and kept,
// and in whether a wall-run escapes the horizontal speed cap.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/player/RepeatedRay.h"

namespace engine {
class Rigidbody;
class Text;
class ProgressBar;
}  // namespace engine

namespace game {

using engine::Ref;
using engine::Vector2;
using engine::Vector3;

class RigidbodyPlayerController : public engine::Component {
public:
    // Scene references and tuning; names are the ones the scenes and the editor use.
    Ref<engine::Transform> playerCam;
    Ref<engine::Transform> orientation;
    Ref<engine::Rigidbody> rb;
    bool lockLook = false;
    float xRotation = 0.0f;
    float sensitivity = 50.0f;
    float sensMultiplier = 1.0f;
    // The player's invert-look option: pushing the mouse forward looks down. Set from the
    // stored options, never from a scene file.
    bool invertLook = false;
    float energy = 0.0f;
    float energyRegen = 0.0f;
    int health = 0;
    int regen = 0;
    int maxHealth = 0;
    bool fighting = false;
    Ref<engine::ProgressBar> energyBar;
    Ref<engine::ProgressBar> healthBar;
    Vector3 inputVector{0.0f};
    float moveSpeed = 4500.0f;
    float startBaseSpeed = 15.0f;
    float baseSpeed = 0.0f;
    bool grounded = false;
    engine::LayerMask whatIsGround;
    float counterMovement = 0.175f;
    float threshold = 0.01f;
    float maxSlopeAngle = 35.0f;
    Vector3 crouchScale{1.0f, 0.5f, 1.0f};
    Vector3 playerScale{1.0f};
    float slideForce = 400.0f;
    float slideCounterMovement = 0.2f;
    float crouchGravityMultiplier = 0.0f;
    bool readyToJump = true;
    float jumpCooldown = 0.25f;
    float jumpForce = 550.0f;
    int startDoubleJumps = 1;
    int doubleJumpsLeft = 0;
    float x = 0.0f;
    float y = 0.0f;
    bool jumping = false;
    bool sprinting = false;
    bool crouching = false;
    float airForwardForce = 0.0f;
    float dashForce = 0.0f;
    float dashTime = 0.0f;
    bool readyToDash = false;
    int wTapTimes = 0;
    float maxRocketTime = 0.0f;
    float rocketForce = 0.0f;
    bool rocketActive = false;
    bool readyToRocket = false;
    bool alreadyInvokedRockedStop = false;
    float rocketTimer = 0.0f;
    Vector3 normalVector{0.0f, 1.0f, 0.0f};
    Vector3 wallNormalVector{0.0f};
    engine::LayerMask whatIsWall;
    engine::RaycastHit wallHitR;
    engine::RaycastHit wallHitL;
    bool isWallRight = false;
    bool isWallLeft = false;
    float maxWallrunTime = 0.0f;
    float wallrunForce = 0.0f;
    float wallrunUpwardForce = 0.0f;
    float maxWallSpeed = 0.0f;
    int wallJumps = 0;
    int wallJumpsLeft = 0;
    bool readyToWallrun = false;
    bool isWallRunning = false;
    bool resetDoubleJumpsOnWall = false;
    float maxWallRunCameraTilt = 0.0f;
    float wallRunCameraTilt = 0.0f;
    float climbForce = 0.0f;
    float maxClimbSpeed = 0.0f;
    engine::LayerMask whatIsLadder;
    bool alreadyStoppedAtLadder = false;
    float speedRecord = 0.0f;
    Ref<engine::Text> baseVelocityDisplay;
    Ref<engine::Text> currentVelocityDisplay;
    Ref<engine::Text> recordVelocityDisplay;
    float elapsedWallTime = 0.0f;
    float desiredX = 0.0f;
    bool cancellingGrounded = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionStay(engine::Collision& other) override;

    void MyInput();
    void Look();
    void Movement();
    Vector2 FindVelRelativeToLook();
    void CounterMovement(float x, float y, Vector2 mag);
    void StartCrouch();
    void StopCrouch();
    void Jump();
    void ResetJump();
    bool IsFloor(Vector3 v);
    void StopGrounded();
    void CheckForWall();
    void EnergyManager();
    void Dash();
    void DashInDirection(Vector3 dir, float force);
    void StartWallrun();
    void StopWallRun();
    void Climb();
    void ResetTapTimes();

protected:
    // How the profile sets its top speed when created (the other fields are shared).
    virtual void InitTopSpeed() = 0;
    // The end of a physics step's movement: the adaptive profile moves its top speed here.
    virtual void AdaptTopSpeed() {}
    // False for the profile whose wall-run is not held to the horizontal speed cap.
    virtual bool CapsSpeedWhileWallRunning() const { return true; }

    // Required scene parts present; logs once per component when they are not.
    bool HasBody();
    bool HasLook();

private:
    void ShowReadouts(float speed);
    void GroundJump();
    void AirJump();
    void WallJump();

    // The ladder and wall probes, answered from memory while the player and what is around it
    // stand still.
    RepeatedRay mLadderRay;
    RepeatedRay mWallRayRight;
    RepeatedRay mWallRayLeft;
};

}  // namespace game
