// The bot on foot with the kit's guns: turns the view onto a target with the look axes,
// holds the FIRE button while the sights are on it, and changes weapon by the number keys
// before one runs dry (an empty gun stops the run with the out-of-ammunition panel).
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

    Marksman(engine::World& world, engine::GameObject& player);

    // One frame against `target`: aim, and fire when on it and in the weapon's reach.
    void Engage(BotHands& hands, const Enemy& target);
    // One frame of walking to a spot with the move stick, the view turned along; true there.
    bool WalkTo(BotHands& hands, const engine::Vector3& spot);
    // Takes the finger off the trigger and centres the look.
    void Stand(BotHands& hands);

    bool ready() const { return mWeapons && mView; }
    int shotsFired() const;

private:
    // The weapon to hold at this distance, by its index in the holder's order.
    int ChooseWeapon(float distance) const;
    fpskit::WeaponBehavior* WeaponAt(int index) const;
    void SetLook(BotHands& hands, float x, float y);
    void SetWalk(BotHands& hands, float forward);
    void SetStrafe(BotHands& hands, float right);

    fpskit::PlayerWeapons* mWeapons = nullptr;
    engine::GameObject* mView = nullptr;
    bool mFiring = false;
    int mPressFrames = 0;
    float mLookX = 0.0f;
    float mLookY = 0.0f;
    float mWalk = 0.0f;
    float mStrafe = 0.0f;
    float mStrafeClock = 0.0f;
};

}  // namespace bot
