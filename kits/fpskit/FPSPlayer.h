// The first-person kit's on-foot character: its health, the damage operation enemies call,
// regeneration, death (the fader's death fade) and getting up again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace fpskit {

class LevelLoadFade;
class MouseLook;
class PlayerWeapons;

class FPSPlayer : public engine::Component {
public:
    // Current health; 100 when full.
    float hitPoints = 100.0f;
    float maximumHitPoints = 100.0f;
    // Health comes back on its own over time.
    bool regenerateHealth = false;
    // Hit points regained per second while regenerating.
    float regenerationRate = 5.0f;
    // Seconds without damage before regeneration starts.
    float regenerationDelay = 4.0f;
    // Set while the character gets up again after dying.
    bool restarting = false;
    // The screen fader template, copied on death and on getting up.
    engine::Ref<engine::GameObject> levelLoadFadeObj;
    // Switched off on death, on again on getting up.
    engine::Ref<MouseLook> mouseLookComponent;
    // What the screen fades to on death, and how long that takes.
    engine::Color deathFadeColor{0.35f, 0.0f, 0.0f, 1.0f};
    float deathFadeLength = 2.0f;
    // The health read-out on screen (may be unset).
    engine::Ref<engine::Text> healthText;

    // Takes `damage` hit points off; `attacker` may be null (a projectile whose shooter is
    // gone). A dead character takes no more damage; the last hit starts the death handling.
    void ApplyDamage(float damage, engine::GameObject* attacker = nullptr);
    // Gives back up to `amount` hit points, never past the maximum.
    void HealPlayer(float amount);
    // Gets up after dying: a bound button's call.
    void GetUpAgain();
    bool IsDead() const { return mDead; }
    // The fader made by the last death, if any.
    LevelLoadFade* fader() const;

    void Awake() override;
    void Update() override;

private:
    void Die();
    PlayerWeapons* Weapons() const;

    bool mDead = false;
    float mLastDamageTime = -1e9f;
    engine::Ref<LevelLoadFade> mFader;
    int mShownHealth = -1;
};

}  // namespace fpskit
