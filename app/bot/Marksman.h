// The bot on foot: turns the view onto a target with the look axes and holds the FIRE button
// while the sights are on it. The monster takes the kit's guns, changed by the number keys
// before one runs dry (an empty gun stops the run with the out-of-ammunition panel); the
// soldiers take a train gun, picked up with its GUN button and reloaded with R.
#pragma once

#include "app/bot/EnemyView.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace fpskit {
class PlayerWeapons;
class WeaponBehavior;
}  // namespace fpskit

namespace bot {

class BotHands;

class Marksman {
public:
    static constexpr const char* kFireButton = "Canvas/Pointer/FpsHud/FireButton";
    static constexpr const char* kGunButton = "Canvas/GameplayPanel/GunButtons/GunButton0";
    static constexpr const char* kTrainGunAmmo = "Canvas/Pointer/FpsHud/TrainGunAmmo";

    Marksman(engine::World& world, engine::GameObject& player);

    // One frame against `target`: aim, and fire when on it and in the weapon's reach.
    void Engage(BotHands& hands, const Enemy& target);
    // Presses the GUN button, which puts a train gun in the player's hands; false while it is
    // not offered.
    bool TakeTrainGun(BotHands& hands);
    bool holdsTrainGun() const;
    // Whether a shot from the view would reach `target` first (the train or the ground may
    // stand between).
    bool InLineOfFire(const Enemy& target) const;
    // One frame standing with the sights on a target out of the line of fire, trigger off.
    void Watch(BotHands& hands, const Enemy& target);
    // One frame of walking to a spot with the move stick, the view turned along; true there.
    bool WalkTo(BotHands& hands, const engine::Vector3& spot);
    // Takes the finger off the trigger and centres the look.
    void Stand(BotHands& hands);

    bool ready() const { return mWeapons && mView; }
    // Shots of the kit's guns and of the train gun.
    int shotsFired() const;

private:
    // The weapon to hold at this distance, by its index in the holder's order.
    int ChooseWeapon(float distance) const;
    // The train gun's rounds left, read off its counter ("left / magazine"); -1 unreadable.
    int TrainGunRounds() const;
    // Fire held or pulsed for the weapon in hand while `shoot` holds.
    void Trigger(BotHands& hands, bool shoot, bool automatic);
    fpskit::WeaponBehavior* WeaponAt(int index) const;
    void SetLook(BotHands& hands, float x, float y);
    void SetWalk(BotHands& hands, float forward);
    void SetStrafe(BotHands& hands, float right);

    engine::World& mWorld;
    fpskit::PlayerWeapons* mWeapons = nullptr;
    engine::GameObject* mView = nullptr;
    engine::GameObject* mTrainGun = nullptr;
    int mTrainGunRounds = -1;
    int mTrainGunShots = 0;
    bool mFiring = false;
    int mPressFrames = 0;
    float mLookX = 0.0f;
    float mLookY = 0.0f;
    float mWalk = 0.0f;
    float mStrafe = 0.0f;
    float mStrafeClock = 0.0f;
};

}  // namespace bot
