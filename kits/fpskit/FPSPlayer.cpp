/*
 * Keeps the character's health and whether it is dead. Damage that brings health to zero runs Die,
 * which stops looking and shooting, lets the body rotate freely and starts a fade on a fresh copy
 * of the fader template. GetUpAgain clears the death state and hands over to that same fader,
 * whose GetUp heals the player and gives back control. Update handles regeneration and the health
 * read-out.
 */
#include "kits/fpskit/FPSPlayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "kits/fpskit/KitLog.h"
#include "kits/fpskit/LevelLoadFade.h"
#include "kits/fpskit/MouseLook.h"
#include "kits/fpskit/PlayerWeapons.h"
#include "kits/fpskit/WeaponBehavior.h"

namespace fpskit {

IRONWAY_COMPONENT(FPSPlayer) {
    r.field("hitPoints", &FPSPlayer::hitPoints);
    r.field("maximumHitPoints", &FPSPlayer::maximumHitPoints);
    r.field("regenerateHealth", &FPSPlayer::regenerateHealth);
    r.field("regenerationRate", &FPSPlayer::regenerationRate);
    r.field("regenerationDelay", &FPSPlayer::regenerationDelay);
    r.field("restarting", &FPSPlayer::restarting);
    r.field("levelLoadFadeObj", &FPSPlayer::levelLoadFadeObj);
    r.field("mouseLookComponent", &FPSPlayer::mouseLookComponent);
    r.field("deathFadeColor", &FPSPlayer::deathFadeColor);
    r.field("deathFadeLength", &FPSPlayer::deathFadeLength);
    r.field("healthText", &FPSPlayer::healthText);
    r.method("ApplyDamage", &FPSPlayer::ApplyDamage);
    r.method("HealPlayer", &FPSPlayer::HealPlayer);
    r.method("GetUpAgain", &FPSPlayer::GetUpAgain);
}

void FPSPlayer::Awake() {
    if (!mouseLookComponent)
        mouseLookComponent = gameObject().GetComponentInChildren<MouseLook>(true);
}

PlayerWeapons* FPSPlayer::Weapons() const {
    return gameObject().GetComponentInChildren<PlayerWeapons>(true);
}

LevelLoadFade* FPSPlayer::fader() const {
    return mFader.get();
}

void FPSPlayer::ApplyDamage(float damage, engine::GameObject* /*attacker*/) {
    // Written as !(damage > 0) so that NaN is refused along with zero and negative amounts. The
    // mDead test keeps Die from running again for the same death.
    if (mDead || !(damage > 0.0f)) return;
    mLastDamageTime = engine::Time::time();
    hitPoints -= damage;
    if (hitPoints <= 0.0f) {
        hitPoints = 0.0f;
        Die();
    }
}

void FPSPlayer::HealPlayer(float amount) {
    if (!(amount > 0.0f)) return;
    // Only the number rises here; mDead stays as it is until GetUpAgain.
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void FPSPlayer::Die() {
    mDead = true;
    restarting = false;
    if (mouseLookComponent) mouseLookComponent->SetEnabled(false);
    // Only the weapon in hand is marked. One selected while dead gets its flag from IsDead() in
    // PlayerWeapons::SelectWeapon.
    if (PlayerWeapons* weapons = Weapons()) {
        if (WeaponBehavior* weapon = weapons->CurrentWeapon()) weapon->dead = true;
    }
    // The body topples over; getting up stands it upright again.
    if (auto* body = GetComponent<engine::Rigidbody>()) body->freezeRotation = false;
    if (!levelLoadFadeObj) {
        ReportMissingField(*this, "levelLoadFadeObj");
        return;
    }
    engine::GameObject* copy = engine::World::current().Instantiate(*levelLoadFadeObj);
    LevelLoadFade* fade = copy->GetComponentInChildren<LevelLoadFade>(true);
    if (!fade) {
        ReportMissingField(*this, "levelLoadFadeObj");
        // A copy without a fader component can do nothing, so it is not left in the world.
        engine::World::current().Destroy(copy);
        return;
    }
    // Kept so that GetUpAgain can reach the fader this death made.
    mFader = fade;
    fade->FadeAndLoadLevel(deathFadeColor, deathFadeLength, false);
}

void FPSPlayer::GetUpAgain() {
    // Health is still 0 at this point; the fader's GetUp below raises it.
    restarting = true;
    mDead = false;
    if (PlayerWeapons* weapons = Weapons()) {
        if (WeaponBehavior* weapon = weapons->CurrentWeapon()) weapon->dead = false;
    }
    if (mFader) mFader->GetUp();
}

void FPSPlayer::Update() {
    const float dt = engine::Time::deltaTime();
    // Each hit restarts the wait: with a delay of 4, a hit at 10 s holds regeneration back until
    // 14 s. mLastDamageTime starts far in the past, so a character that was never hit does not
    // wait.
    if (regenerateHealth && !mDead && hitPoints < maximumHitPoints &&
        engine::Time::time() - mLastDamageTime >= regenerationDelay) {
        hitPoints = std::min(maximumHitPoints, hitPoints + regenerationRate * dt);
    }
    if (healthText) {
        // Whole points on screen; the text is rebuilt only when the number changes.
        int shown = static_cast<int>(std::ceil(hitPoints));
        // Rounding up keeps 0 for a health of exactly zero: 0.2 points show as 1. mShownHealth
        // starts at -1, so the first frame writes the text.
        if (shown != mShownHealth) {
            mShownHealth = shown;
            healthText->text = "+ " + std::to_string(shown);
        }
    }
}

}  // namespace fpskit
