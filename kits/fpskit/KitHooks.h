// Where a game extends the first-person kit: each hook, once set, runs at its moment in the
// kit's own handling. The kit never knows the game's classes; the game sets these at start-up.
#pragma once

#include <functional>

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

struct KitHooks {
    // A carried weapon's shot ray hit a collider: after the hit marker, before the kit's own
    // impact handling.
    std::function<void(WeaponBehavior& weapon, const engine::RaycastHit& hit)> weaponHit;
    // An arrow struck an object, before it sticks there.
    std::function<void(ArrowObject& arrow, engine::GameObject& struck)> arrowHit;
    // Replaces the kit's own death fade-out; runs as a routine on the fader.
    std::function<engine::Routine(LevelLoadFade& fader, float fadeLength)> deathFade;
    // The weapon index to equip first, asked when the weapon holder is set up.
    std::function<int(PlayerWeapons& holder)> firstWeapon;
};

// The hooks of this process.
KitHooks& Hooks();

}  // namespace fpskit
