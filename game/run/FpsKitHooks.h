// The game's four entries into the first-person kit: its weapons' and arrows' hits hurt the
// boss monster, the on-foot player's death fade ends the run with the dialog of the mode, and
// the kit starts with the weapon chosen in the front end. Installed when the game starts.
#pragma once

#include "engine/core/Routine.h"

namespace engine {
class GameObject;
struct RaycastHit;
}  // namespace engine

namespace fpskit {
class ArrowObject;
class LevelLoadFade;
class PlayerWeapons;
class WeaponBehavior;
}  // namespace fpskit

namespace game {

class FpsKitHooks {
public:
    // Damage of one arrow on the boss.
    static constexpr float kArrowDamage = 15.0f;

    // Sets the kit's hooks to the ones below.
    static void Install();

    static void WeaponHit(fpskit::WeaponBehavior& weapon, const engine::RaycastHit& hit);
    static void ArrowHit(fpskit::ArrowObject& arrow, engine::GameObject& struck);
    static engine::Routine DeathFade(fpskit::LevelLoadFade& fader, float fadeLength);
    static int FirstWeapon(fpskit::PlayerWeapons& holder);
};

}  // namespace game
