// The configurable projectile: an exploding bullet whose editor settings add special
// attributes (grow, stick, spawn, teleport, vanish, home in, drop, own gravity, pull the
// player, charge). It does nothing until the gun that launched it activates it.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicMaterial.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CustomProjectiles : public engine::Component {
public:
    bool activated = false;
    engine::Ref<engine::Rigidbody> rb;
    // May be unset.
    engine::Ref<engine::GameObject> explosion;
    engine::LayerMask whatIsEnemies;
    float bounciness = 0.0f;
    bool useGravity = false;
    int explosionDamage = 0;
    float explosionRange = 0.0f;
    float explosionForce = 0.0f;
    int maxCollisions = 0;
    float maxLifetime = 0.0f;
    bool explodeOnTouch = true;

    // Second bullets released by the explosion (an amount of n releases ceil(n/2)).
    engine::Ref<engine::GameObject> secondBullet;
    int sb_amount = 0;
    float sb_forwardForce = 0.0f;
    float sb_upwardForce = 0.0f;
    float sb_randomForce = 0.0f;

    // Grow.
    float scaleGrowingSpeed = 0.0f;
    float damageGrowingSpeed = 0.0f;
    float maxScale = 0.0f;
    float maxDamage = 0.0f;

    // Stick to objects.
    bool stickToObjects = false;
    bool checkForEnemies = false;
    float checkRange = 0.0f;
    bool sticking = false;
    engine::Vector3 stickingPos{0.0f};

    // Spawner.
    engine::Ref<engine::GameObject> objectToSpawn;
    float timeBetweenSpawns = 0.0f;
    std::vector<engine::Ref<engine::Transform>> preferredSpawnPoints;
    int maxSpawnAmount = 0;
    float currentTimeBetweenSpawns = 0.0f;

    // Teleport.
    std::string nameOfObjectToTp;
    engine::Ref<engine::Transform> objectToTp;
    bool tpOnFirstCollision = false;
    bool tpOnEveryCollision = false;
    bool tpOnExplosion = false;
    bool switchPlaces = false;

    // Vanish and appear.
    float timeBeforeVanish = 0.0f;
    float timeBetweenVanishAndAppear = 0.0f;
    bool dontAppearAgain = false;
    bool canStillExplodeWhenVanished = false;
    bool canTravelThroughtWallsWhileVanished = false;
    bool repeat = false;

    // Auto-aim.
    bool useSmoothAutoAim = false;
    bool useInsaneAutoAim = false;
    float autoAimIntensity = 0.0f;
    float autoAimDetectRange = 0.0f;
    float autoAimStopRange = 0.0f;

    // Drop down.
    float timeBeforeDropping = 0.0f;
    float waitMidAir = 0.0f;
    float dropForce = 0.0f;
    bool explodeDirectlyAfterDrop = true;

    // A second effect of the explosion. May be unset.
    engine::Ref<engine::GameObject> smokeEffect;

    // Custom gravity.
    bool useCustomGravity = false;
    engine::Vector3 gravityDirection{0.0f};
    float gravityStrength = 0.0f;

    // Player pull: a non-empty name switches the look-up of "PlayerObj" on.
    std::string playerObjectName;
    engine::Ref<engine::GameObject> player;
    float dashForce = 0.0f;
    float dashDelay = 0.2f;

    // Charge.
    float chargeTime = 0.0f;
    float chargedVelocityMultiplier = 0.0f;
    engine::Vector3 savedVelocity{0.0f};

    int collisions = 0;
    engine::PhysicMaterial physic_mat;
    bool alreadyExploded = false;
    float growingTime = 0.0f;
    bool turnCheckForEnemyOnAgain = false;
    bool isVanished = false;
    float currentTimeBeforeVanish = 0.0f;
    float currentTimeBetweenVanishAndAppear = 0.0f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter(engine::Collision& collision) override;

    void Setup();
    void Explode();
    void Delay();

    void SetBounciness(float v);
    void SetGravity(float v);
    void SetMaxCollisions(float v);
    void SetMaxLifetime(float v);
    void SetExplosionRange(float v);
    void SetExplosionDamage(float v);

    // Special attributes, run from the per-frame step in this order.
    void StickToObject();
    void Spawner();
    void Grow();
    void Vanish();
    void AutoAim();
    void DropDown();
    void CustomGravity();

    void Pearl(engine::Vector3 teleportPosition);
    void TurnCheckForEnemiesOnAgain();
    void LateDropDown();
    void WaitABitLol();
    void PlayerDash();
    void ChargeFinished();

private:
    void PrepareSpecialAttributes();
    void ReleaseSecondBullets(const engine::Vector3& centre);
    void Hide();
    void ShowRenderers(bool shown);
    engine::Routine SaveVelocity();
};

}  // namespace game
