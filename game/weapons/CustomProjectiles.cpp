/*
 * Drives one configurable projectile whose optional behaviours are switched on by its fields.
 * Start prepares the body, timers and delayed calls; Update then checks the contact and lifetime
 * limits and runs the behaviours that are switched on. Collisions stick, teleport, explode or
 * count, and the count is acted on in a later Update. Every ending goes through Explode, which
 * works once, hides the projectile and leaves its removal to Delay. The behaviours share the
 * body's velocity and gravity flag, so their order in Update matters.
 */
#include "game/weapons/CustomProjectiles.h"

#include <array>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/core/MissingReference.h"
#include "game/enemies/ShootingAi.h"
#include "game/player/playerMovement.h"
#include "game/weapons/ProjectileLaunch.h"
#include "game/weapons/SliderRounding.h"
#include "game/weapons/WeaponSettingCheck.h"

namespace game {

using engine::ForceMode;
using engine::Vector3;

namespace {
// A drop that does not end the projectile comes round again this much later.
constexpr float kDropAgainAfter = 100.0f;
// Explosions and attribute checks use a fixed buffer: a blast reaching more colliders than
// this pushes and damages the first ones found only.
constexpr size_t kMaxCollidersInReach = 256;
}  // namespace

IRONWAY_COMPONENT(CustomProjectiles) {
    using P = CustomProjectiles;
    r.field("activated", &P::activated);
    r.field("rb", &P::rb);
    r.field("explosion", &P::explosion);
    r.field("whatIsEnemies", &P::whatIsEnemies);
    r.field("bounciness", &P::bounciness);
    r.field("useGravity", &P::useGravity);
    r.field("explosionDamage", &P::explosionDamage);
    r.field("explosionRange", &P::explosionRange);
    r.field("explosionForce", &P::explosionForce);
    r.field("maxCollisions", &P::maxCollisions);
    r.field("maxLifetime", &P::maxLifetime);
    r.field("explodeOnTouch", &P::explodeOnTouch);
    r.field("secondBullet", &P::secondBullet);
    r.field("sb_amount", &P::sb_amount);
    r.field("sb_forwardForce", &P::sb_forwardForce);
    r.field("sb_upwardForce", &P::sb_upwardForce);
    r.field("sb_randomForce", &P::sb_randomForce);
    r.field("scaleGrowingSpeed", &P::scaleGrowingSpeed);
    r.field("damageGrowingSpeed", &P::damageGrowingSpeed);
    r.field("maxScale", &P::maxScale);
    r.field("maxDamage", &P::maxDamage);
    r.field("stickToObjects", &P::stickToObjects);
    r.field("checkForEnemies", &P::checkForEnemies);
    r.field("checkRange", &P::checkRange);
    r.field("sticking", &P::sticking);
    r.field("stickingPos", &P::stickingPos);
    r.field("objectToSpawn", &P::objectToSpawn);
    r.field("timeBetweenSpawns", &P::timeBetweenSpawns);
    r.field("preferredSpawnPoints", &P::preferredSpawnPoints);
    r.field("maxSpawnAmount", &P::maxSpawnAmount);
    r.field("currentTimeBetweenSpawns", &P::currentTimeBetweenSpawns);
    r.field("nameOfObjectToTp", &P::nameOfObjectToTp);
    r.field("objectToTp", &P::objectToTp);
    r.field("tpOnFirstCollision", &P::tpOnFirstCollision);
    r.field("tpOnEveryCollision", &P::tpOnEveryCollision);
    r.field("tpOnExplosion", &P::tpOnExplosion);
    r.field("switchPlaces", &P::switchPlaces);
    r.field("timeBeforeVanish", &P::timeBeforeVanish);
    r.field("timeBetweenVanishAndAppear", &P::timeBetweenVanishAndAppear);
    r.field("dontAppearAgain", &P::dontAppearAgain);
    r.field("canStillExplodeWhenVanished", &P::canStillExplodeWhenVanished);
    r.field("canTravelThroughtWallsWhileVanished", &P::canTravelThroughtWallsWhileVanished);
    r.field("repeat", &P::repeat);
    r.field("useSmoothAutoAim", &P::useSmoothAutoAim);
    r.field("useInsaneAutoAim", &P::useInsaneAutoAim);
    r.field("autoAimIntensity", &P::autoAimIntensity);
    r.field("autoAimDetectRange", &P::autoAimDetectRange);
    r.field("autoAimStopRange", &P::autoAimStopRange);
    r.field("timeBeforeDropping", &P::timeBeforeDropping);
    r.field("waitMidAir", &P::waitMidAir);
    r.field("dropForce", &P::dropForce);
    r.field("explodeDirectlyAfterDrop", &P::explodeDirectlyAfterDrop);
    r.field("smokeEffect", &P::smokeEffect);
    r.field("useCustomGravity", &P::useCustomGravity);
    r.field("gravityDirection", &P::gravityDirection);
    r.field("gravityStrength", &P::gravityStrength);
    r.field("playerObjectName", &P::playerObjectName);
    r.field("player", &P::player);
    r.field("dashForce", &P::dashForce);
    r.field("dashDelay", &P::dashDelay);
    r.field("chargeTime", &P::chargeTime);
    r.field("chargedVelocityMultiplier", &P::chargedVelocityMultiplier);
    r.field("savedVelocity", &P::savedVelocity);
    r.field("collisions", &P::collisions);
    r.field("physic_mat", &P::physic_mat);
    r.field("alreadyExploded", &P::alreadyExploded);
    r.field("growingTime", &P::growingTime);
    r.field("turnCheckForEnemyOnAgain", &P::turnCheckForEnemyOnAgain);
    r.field("isVanished", &P::isVanished);
    r.field("currentTimeBeforeVanish", &P::currentTimeBeforeVanish);
    r.field("currentTimeBetweenVanishAndAppear", &P::currentTimeBetweenVanishAndAppear);
    // Invoke starts several of these by name, among them Delay, PlayerDash, LateDropDown and
    // ChargeFinished, so renaming one means changing the string at its Invoke call too.
    r.method("Setup", &P::Setup);
    r.method("Explode", &P::Explode);
    r.method("Delay", &P::Delay);
    r.method("SetBounciness", &P::SetBounciness);
    r.method("SetGravity", &P::SetGravity);
    r.method("SetMaxCollisions", &P::SetMaxCollisions);
    r.method("SetMaxLifetime", &P::SetMaxLifetime);
    r.method("SetExplosionRange", &P::SetExplosionRange);
    r.method("SetExplosionDamage", &P::SetExplosionDamage);
    r.method("TurnCheckForEnemiesOnAgain", &P::TurnCheckForEnemiesOnAgain);
    r.method("LateDropDown", &P::LateDropDown);
    r.method("WaitABitLol", &P::WaitABitLol);
    r.method("PlayerDash", &P::PlayerDash);
    r.method("ChargeFinished", &P::ChargeFinished);
}

// ---- core ---------------------------------------------------------------------------------

void CustomProjectiles::Start() {
    Setup();
    PrepareSpecialAttributes();
}

void CustomProjectiles::Setup() {
    physic_mat = BouncyMaterial(bounciness);
    ApplyToSphereCollider(*this, gameObject(), physic_mat);
    if (!rb) {
        ReportMissing(*this, "rb");
        // Without a body the lifetime check below is skipped as well.
        return;
    }
    rb->useGravity = useGravity;
    RequireAboveZero(*this, "maxLifetime", maxLifetime);
}

void CustomProjectiles::Update() {
    // While this is false the projectile neither ages nor reacts to contacts. The dash and the
    // charge are scheduled from Start and do not wait for it.
    if (!activated) return;
    // The limit is reached at equality: a maxCollisions of 3 explodes in the first Update after
    // the third counted contact, and 0 explodes in the first active frame.
    if (collisions >= maxCollisions) Explode();
    maxLifetime -= engine::Time::deltaTime();
    if (maxLifetime <= 0.0f) Explode();

    // The behaviours below still run after an explosion, until Delay removes the object, so each
    // must cope with a projectile that has already gone off.
    if (sticking) StickToObject();
    if (objectToSpawn) Spawner();
    if (scaleGrowingSpeed > 0.0f || damageGrowingSpeed > 0.0f) Grow();
    // Zero means off for this timer, and Vanish writes zero itself when it has finished and is not
    // to repeat.
    if (timeBeforeVanish != 0.0f) Vanish();
    if (useSmoothAutoAim || useInsaneAutoAim) AutoAim();
    if (timeBeforeDropping != 0.0f) DropDown();
    if (useCustomGravity) CustomGravity();
}

void CustomProjectiles::OnCollisionEnter(engine::Collision& collision) {
    if (!activated) return;
    // A contact ignored while vanished is not counted either.
    if (isVanished && !canStillExplodeWhenVanished) return;
    // The first touch of a sticky projectile only sticks it.
    if (stickToObjects && !sticking && !switchPlaces) {
        sticking = true;
        stickingPos = transform().position();
        return;
    }
    // Clearing both flags limits this mode to one teleport: the test for every collision, just
    // below, fails for this contact and for later ones.
    if (objectToTp && tpOnFirstCollision) {
        Pearl(transform().position());
        tpOnFirstCollision = false;
        tpOnEveryCollision = false;
    }
    if (objectToTp && tpOnEveryCollision) Pearl(transform().position());
    if (explodeOnTouch && collision.otherCollider->gameObject().CompareTag("Enemy")) Explode();
    collisions += 1;
}

void CustomProjectiles::Explode() {
    if (alreadyExploded) return;
    // Set before anything else happens, so a further call during the blast or before the removal
    // returns at once.
    alreadyExploded = true;
    engine::Log("Explode");
    // The centre is kept because Pearl may move the projectile further down; the smoke and the
    // second bullets still appear where the blast was.
    const Vector3 centre = transform().position();
    if (explosion) engine::Instantiate(*explosion, centre, engine::math::kIdentity);

    if (RequireAboveZero(*this, "explosionRange", explosionRange)) {
        std::array<engine::Collider*, kMaxCollidersInReach> found{};
        const int count =
            engine::Physics::OverlapSphereNonAlloc(centre, explosionRange, found, whatIsEnemies);
        // Only the first count entries were filled; the rest of the buffer is null.
        for (int i = 0; i < count; ++i) {
            engine::GameObject& hit = found[i]->gameObject();
            // Every collider of an enemy in reach takes the full damage, near or far.
            if (auto* enemy = hit.GetComponent<ShootingAi>()) enemy->TakeDamage(explosionDamage);
            if (auto* body = hit.GetComponent<engine::Rigidbody>())
                body->AddExplosionForce(explosionForce, centre, explosionRange, 2.0f);
        }
    }

    if (objectToTp && tpOnExplosion) Pearl(centre);
    if (smokeEffect) engine::Instantiate(*smokeEffect, centre, engine::math::kIdentity);
    Hide();
    // The object stays for 0.08 s, already hidden, before Delay destroys it.
    Invoke("Delay", 0.08f);
    ReleaseSecondBullets(centre);
}

// Unlike ShowRenderers, this leaves the trail renderer enabled and only stops it emitting, and it
// does not touch the collider.
void CustomProjectiles::Hide() {
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
    if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->emitting = false;
}

void CustomProjectiles::ReleaseSecondBullets(const Vector3& centre) {
    if (!secondBullet || sb_amount <= 0) return;
    // Checked once on the template, because the loop uses each copy's body without a null test.
    if (!secondBullet->GetComponent<engine::Rigidbody>()) {
        ReportBadSetting(*this, "secondBullet", "has no Rigidbody");
        return;
    }
    const Vector3 forward = transform().forward();
    // The counter climbs while the amount falls: n releases ceil(n/2).
    int i = 0;
    // With sb_amount 5 the pairs of counter and amount run 1 and 4, 2 and 3, 3 and 2, so three
    // bullets are released and sb_amount is left at 2. An amount of 1 still releases one, as the
    // test comes last.
    do {
        const float r1 = engine::Random::Range(-1.0f, 1.0f);
        const float r2 = engine::Random::Range(-1.0f, 1.0f);
        const float r3 = engine::Random::Range(-1.0f, 1.0f);
        // The same random vector places the bullet, up to 1 unit from the centre on each axis, and
        // directs its random push, so that push points outward.
        const Vector3 offset(r1, r2, r3);
        engine::GameObject* bullet =
            engine::Instantiate(*secondBullet, centre + offset, engine::math::kIdentity);
        auto* body = bullet->GetComponent<engine::Rigidbody>();
        // This force follows the projectile's forward, while the upward one follows the new
        // bullet's own up. Zero or negative settings add nothing.
        if (sb_forwardForce > 0.0f) body->AddForce(forward * sb_forwardForce, ForceMode::Impulse);
        if (sb_upwardForce > 0.0f)
            body->AddForce(bullet->transform().up() * sb_upwardForce, ForceMode::Impulse);
        if (sb_randomForce > 0.0f) body->AddForce(offset * sb_randomForce, ForceMode::Impulse);
        sb_amount -= 1;
        i += 1;
    } while (i < sb_amount);
}

void CustomProjectiles::Delay() {
    engine::Destroy(&gameObject());
}

// Only the field changes. The material is built from it in Setup, so a new value counts once Setup
// runs after this call.
void CustomProjectiles::SetBounciness(float v) {
    bounciness = v;
}
// Exactly 1 means on and any other value means off. The body receives the setting in Setup, and
// again when a charge ends.
void CustomProjectiles::SetGravity(float v) {
    useGravity = v == 1.0f;
}
// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Update reads the limit every
// frame, so a change counts at once.
void CustomProjectiles::SetMaxCollisions(float v) {
    maxCollisions = RoundHalfToEven(v);
}
// This overwrites the remaining time, since Update counts maxLifetime itself down.
void CustomProjectiles::SetMaxLifetime(float v) {
    maxLifetime = static_cast<float>(RoundHalfToEven(v));
}
void CustomProjectiles::SetExplosionRange(float v) {
    explosionRange = v;
}
void CustomProjectiles::SetExplosionDamage(float v) {
    explosionDamage = RoundHalfToEven(v);
}

// ---- special attributes -------------------------------------------------------------------

void CustomProjectiles::PrepareSpecialAttributes() {
    // Starting from a full interval delays the first spawn by timeBetweenSpawns.
    currentTimeBetweenSpawns = timeBetweenSpawns;
    // The name only switches the look-up on: the player's object is always "PlayerObj".
    if (!playerObjectName.empty()) player = engine::GameObject::Find("PlayerObj");
    // This also holds for a player already assigned in the field, with no name given.
    if (player) Invoke("PlayerDash", dashDelay);
    if (chargeTime > 0.0f) StartCoroutine(SaveVelocity());
    if (!nameOfObjectToTp.empty()) {
        engine::GameObject* found = engine::GameObject::Find(nameOfObjectToTp);
        // The result replaces any object assigned beforehand; if the name is not found,
        // teleporting is off because the reference is null.
        objectToTp = found ? &found->transform() : nullptr;
    }
    // A projectile that swaps places with what it teleports must not go off at the old place
    // before it has arrived: the enemy check waits until the swap.
    if ((checkForEnemies && switchPlaces && tpOnFirstCollision) || tpOnEveryCollision) {
        checkForEnemies = false;
        // The flag is acted on in the sticking branch of Pearl, which schedules the check to come
        // back on.
        turnCheckForEnemyOnAgain = true;
    }
    // The countdown runs on a copy, so the configured time remains available to refill it.
    if (timeBeforeVanish > 0.0f) currentTimeBeforeVanish = timeBeforeVanish;
    if (timeBetweenVanishAndAppear > 0.0f)
        currentTimeBetweenVanishAndAppear = timeBetweenVanishAndAppear;
}

void CustomProjectiles::StickToObject() {
    if (rb && rb->useGravity) rb->useGravity = false;
    // The body's velocity is not cleared, so the position is written back every frame to undo any
    // movement since the last one.
    transform().SetPosition(stickingPos);
    // The enemy check is made only here, so checkForEnemies has no effect until the projectile
    // sticks.
    if (checkForEnemies &&
        engine::Physics::CheckSphere(transform().position(), checkRange, whatIsEnemies))
        Explode();
}

void CustomProjectiles::Spawner() {
    currentTimeBetweenSpawns -= engine::Time::deltaTime();
    // Both the interval and the remaining number must allow a spawn. Once maxSpawnAmount reaches 0
    // nothing more appears.
    if (currentTimeBetweenSpawns > 0.0f || maxSpawnAmount <= 0) return;
    Vector3 place = transform().position();
    if (!preferredSpawnPoints.empty()) {
        const int index = engine::Random::Range(0, static_cast<int>(preferredSpawnPoints.size()));
        const engine::Ref<engine::Transform>& point = preferredSpawnPoints[index];
        if (!point) {
            ReportBadSetting(*this, "preferredSpawnPoints", "has an empty entry");
            // Neither the timer nor the amount has changed yet, so the next frame tries again with
            // a new random point.
            return;
        }
        place = point->position();
    }
    engine::Instantiate(*objectToSpawn, place, engine::math::kIdentity);
    maxSpawnAmount -= 1;
    currentTimeBetweenSpawns = timeBetweenSpawns;
}

void CustomProjectiles::Grow() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& t = transform();
    // Only x is compared with the maximum, while all three axes grow by the same amount. The last
    // step can end slightly above maxScale.
    if (t.localScale().x < maxScale)
        t.SetLocalScale(t.localScale() + Vector3(dt * scaleGrowingSpeed));
    if (maxDamage > static_cast<float>(explosionDamage)) {
        // growingTime counts fractions of a damage point, not seconds: at a damageGrowingSpeed of
        // 2 a point is due about every half second.
        growingTime += dt * damageGrowingSpeed;
        // At most one point a frame; the rest above a whole point is dropped.
        if (growingTime >= 1.0f) {
            growingTime = 0.0f;
            explosionDamage += 1;
        }
    }
    // A negative scaleGrowingSpeed shrinks the projectile, provided damage growth keeps Grow
    // running. At -0.5 a scale of 1 reaches zero after about 2 s and sets it off.
    if (t.localScale().x <= 0.0f) Explode();
}

void CustomProjectiles::ShowRenderers(bool shown) {
    if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(shown);
    if (auto* trail = GetComponent<engine::TrailRenderer>()) trail->SetEnabled(shown);
    // The collider follows the visibility only with this option on; otherwise a vanished
    // projectile still collides.
    if (canTravelThroughtWallsWhileVanished) {
        if (auto* sphere = GetComponent<engine::SphereCollider>()) sphere->SetEnabled(shown);
    }
}

// Alternates two countdowns, one while visible and one while hidden. With 2 s before vanishing, 1
// s hidden and repeat on, it is hidden from about 2 to 3 s, visible until 5 and hidden again until
// 6.
void CustomProjectiles::Vanish() {
    const float dt = engine::Time::deltaTime();
    if (!isVanished) currentTimeBeforeVanish -= dt;
    if (currentTimeBeforeVanish <= 0.0f) {
        ShowRenderers(false);
        isVanished = true;
        // Refilled at once, because this countdown stands still while hidden; left at zero, it
        // would hide the projectile again every frame.
        currentTimeBeforeVanish = timeBeforeVanish;
    }
    // With dontAppearAgain the hidden countdown stands still, so it does not bring the projectile
    // back.
    if (isVanished && !dontAppearAgain) currentTimeBetweenVanishAndAppear -= dt;
    if (currentTimeBetweenVanishAndAppear <= 0.0f) {
        ShowRenderers(true);
        isVanished = false;
        currentTimeBetweenVanishAndAppear = timeBetweenVanishAndAppear;
        // Zero stops Update from calling Vanish again, which ends the cycle after one round.
        if (!repeat) timeBeforeVanish = 0.0f;
    }
}

void CustomProjectiles::AutoAim() {
    if (!rb) {
        ReportMissing(*this, "rb");
        return;
    }
    const Vector3 here = transform().position();
    const float dt = engine::Time::deltaTime();
    // Only the first enemy found is aimed at.
    std::array<engine::Collider*, 1> first{};
    if (engine::Physics::OverlapSphereNonAlloc(here, autoAimDetectRange, first, whatIsEnemies) >
        0) {
        const Vector3 direction = engine::math::Normalized(first[0]->transform().position() - here);
        // The smooth mode adds a force and so bends the existing flight; the insane mode replaces
        // the velocity outright. With both on, both are applied.
        if (useSmoothAutoAim) rb->AddForce(direction * dt * autoAimIntensity * 20.0f);
        if (useInsaneAutoAim) rb->SetVelocity(direction * dt * autoAimIntensity * 30.0f);
    }
    // Clearing both flags also stops Update from calling AutoAim, so from here the projectile
    // keeps whatever velocity it has.
    if (engine::Physics::CheckSphere(here, autoAimStopRange, whatIsEnemies)) {
        useSmoothAutoAim = false;
        useInsaneAutoAim = false;
    }
}

void CustomProjectiles::DropDown() {
    timeBeforeDropping -= engine::Time::deltaTime();
    if (timeBeforeDropping > 0.0f) return;
    // Refilled before the body check, so a missing body is reported once per drop and not every
    // frame.
    timeBeforeDropping = kDropAgainAfter;
    if (!rb) {
        ReportMissing(*this, "rb");
        return;
    }
    // With a drop force the fall comes from the impulse alone. With none, the gravity setting is
    // left alone and can pull the projectile down from rest.
    if (dropForce > 0.0f) rb->useGravity = false;
    // Stopping it first makes the drop vertical, whatever the flight direction was.
    rb->SetVelocity(Vector3(0.0f));
    if (waitMidAir != 0.0f) {
        Invoke("LateDropDown", waitMidAir);
    } else {
        rb->AddForce(-engine::math::kUp * dropForce, ForceMode::Impulse);
    }
    // The contact limit is armed 0.2 s after the push: with a waitMidAir of 0.5 the push comes at
    // 0.5 s and the arming at 0.7 s.
    if (explodeDirectlyAfterDrop) Invoke("WaitABitLol", waitMidAir + 0.2f);
}

void CustomProjectiles::LateDropDown() {
    if (rb) rb->AddForce(-engine::math::kUp * dropForce, ForceMode::Impulse);
}

// The count is overwritten whatever it was: with a maxCollisions of 5 it becomes 4.
void CustomProjectiles::WaitABitLol() {
    // The next counted contact, normally the impact, brings the count to the limit.
    collisions = maxCollisions - 1;
}

void CustomProjectiles::CustomGravity() {
    if (!rb) {
        ReportMissing(*this, "rb");
        return;
    }
    // Repeated each frame because other steps, such as the end of a charge, can switch the body's
    // gravity back on, and the two pulls would add up.
    if (rb->useGravity) rb->useGravity = false;
    // Normalizing leaves the direction only; the length of gravityDirection has no influence on
    // the pull.
    rb->AddForce(engine::math::Normalized(gravityDirection) * gravityStrength *
                 engine::Time::deltaTime() * 20.0f);
}

void CustomProjectiles::Pearl(Vector3 teleportPosition) {
    if (!objectToTp) return;
    // The projectile has to move before the target does, as the target's old place is lost at the
    // last line. The caller's position arrives by value, so this move does not change it.
    if (switchPlaces) transform().SetPosition(objectToTp->position());
    if (stickToObjects) {
        // This is the target's old place. Without switchPlaces the projectile has not moved yet,
        // and StickToObject takes it there.
        stickingPos = objectToTp->position();
        sticking = true;
        if (turnCheckForEnemyOnAgain) Invoke("TurnCheckForEnemiesOnAgain", 0.1f);
    }
    objectToTp->SetPosition(teleportPosition);
}

void CustomProjectiles::TurnCheckForEnemiesOnAgain() {
    checkForEnemies = true;
}

void CustomProjectiles::PlayerDash() {
    if (!player) return;
    auto* movement = player->GetComponent<playerMovement>();
    if (!movement) {
        ReportBadSetting(*this, "player", "has no playerMovement");
        return;
    }
    // The direction runs from the player to where the projectile is when the delay ends, so a
    // longer dashDelay dashes toward a later point of its flight.
    const Vector3 direction =
        engine::math::Normalized(transform().position() - player->transform().position());
    movement->DashInDirection(direction, dashForce);
}

engine::Routine CustomProjectiles::SaveVelocity() {
    // Reading the velocity slightly later lets a push given just after the spawn count in the
    // saved value.
    co_await engine::WaitForSeconds(0.025f);
    if (!rb) {
        ReportMissing(*this, "rb");
        co_return;
    }
    // Must be read before the body is stopped below, as ChargeFinished launches from this value.
    savedVelocity = rb->velocity();
    co_await engine::WaitForEndOfFrame();
    // The projectile hangs in the air while it charges.
    rb->SetVelocity(Vector3(0.0f));
    rb->useGravity = false;
    // The 0.03 s roughly makes up for the waits above: a chargeTime of 1 leaves 0.97 s, so the
    // release comes about 1 s after the start.
    Invoke("ChargeFinished", chargeTime - 0.03f);
}

void CustomProjectiles::ChargeFinished() {
    if (!rb) return;
    rb->useGravity = useGravity;
    // The direction is the one saved before the stop: a saved speed of 10 with a multiplier of 2
    // leaves at 20.
    rb->SetVelocity(savedVelocity * chargedVelocityMultiplier);
}

}  // namespace game
