/*
 * Loads a career level and judges from the loaded scene, without playing it, whether it could be
 * won. CheckWinnability puts the player on foot, tries a walk from there to each enemy and to the
 * parking place, then weighs the ammunition from CountSupplies against the enemies' health.
 * Problems are gathered in the report as text; only a missing run or player, or no walkable ground
 * at the start, ends the check early.
 */
#include "app/bot/Winnability.h"

#include <fmt/format.h>

#include "app/bot/EnemyView.h"
#include "app/runner/Scenario.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/run/GameManager.h"
#include "game/weapons/Gun.h"
#include "kits/fpskit/PlayerWeapons.h"
#include "kits/fpskit/WeaponBehavior.h"

namespace bot {

namespace {

// A walk counts as arriving when it ends this near its goal (the enemy's body is wide, and
// the goal is snapped onto the mesh).
constexpr float kArrival = 4.0f;
// Used in place of damageAmt for a weapon that has an arrowObject.
constexpr float kArrowDamage = 15.0f;

// Distance over the ground; height is dropped, so a goal above or below the mesh isn't counted as
// further away.
float Flat(const engine::Vector3& a, const engine::Vector3& b) {
    engine::Vector3 d = a - b;
    d.y = 0.0f;
    return glm::length(d);
}

// Compares by identity, so the weapon must be the very object in the run's list, not one of the
// same kind.
bool Watched(const game::GameManager& run, const fpskit::WeaponBehavior* weapon) {
    for (const auto& gun : run.guns) {
        if (gun.get() == weapon) return true;
    }
    return false;
}

// Adds up health apart for monsters and humanoids, because different guns are counted against
// each: the kit's weapons for the monster, the Gun components for the humanoids.
LevelSupplies CountSupplies(const engine::World& world, const game::GameManager& run,
                            engine::GameObject& player, int level) {
    LevelSupplies supplies;
    for (const Enemy& e : LiveEnemies(world, level)) {
        (e.boss ? supplies.monsterHealth : supplies.humanoidHealth) += e.health;
    }
    if (auto* weapons = player.GetComponentInChildren<fpskit::PlayerWeapons>(true)) {
        for (int i = 0; i < weapons->weaponCount(); ++i) {
            const fpskit::WeaponBehavior* w = weapons->WeaponAt(i);
            if (!w || w->ammo <= 0) continue;
            // A watched gun's last round is left out, since running it dry ends the run: 10 rounds
            // count as 9 shots. Other weapons count in full.
            const int shots = Watched(run, w) ? w->ammo - 1 : w->ammo;
            // Every projectile is taken to hit, so 8 pellets of 10 damage make 80 a shot; the
            // total is an upper bound.
            const float perShot = w->arrowObject ? kArrowDamage : w->damageAmt * w->projectileCount;
            supplies.monsterDamage += static_cast<float>(shots) * perShot;
        }
    }
    for (auto* gun : player.GetComponentsInChildren<game::Gun>(true)) {
        if (gun->damage > 0 && gun->magazineSize > 0) supplies.humanoidGuns = true;
    }
    return supplies;
}

}  // namespace

WinnabilityReport CheckWinnability(engine::World& world, runner::ScenarioRunner& scenario,
                                   int level) {
    WinnabilityReport report;
    std::vector<std::string>& problems = report.problems;
    // A failed line is noted and the check goes on, so one report can hold several problems.
    const auto run = [&](std::vector<runner::Word> words) {
        if (auto r = scenario.RunLine(words); !r) problems.push_back(r.error());
    };
    // The level is chosen through the preferences, which must be written before the scene loads.
    run({{"prefs.int"}, {"MODE"}, {"0"}});
    run({{"prefs.int"}, {"SelectedLevel"}, {std::to_string(level)}});
    run({{"prefs.int"}, {"CurrentLevel"}, {std::to_string(level)}});
    run({{"load"}, {"3. Gameplay", true}});
    scenario.Frames(90);
    game::GameManager* gm = game::GameManager::instance.get();
    if (!gm || !gm->FpsPlayer) {
        problems.push_back("the run has no controller or no player");
        return report;
    }
    // Out of the cab, where the player starts on foot.
    run({{"click"}, {"Canvas/GameplayPanel/ControllerButtons/OnFootButton", true}});
    scenario.Frames(2);
    engine::GameObject& player = gm->FpsPlayer->gameObject();
    // Read only after the click and its frames, so that walks start where the player stands once
    // out of the cab.
    const engine::Vector3 start = player.transform().position();

    // A throwaway agent does the walking so the player stays put; each way out from here on must
    // destroy it.
    engine::GameObject* walker = world.CreateGameObject("WinnabilityWalker");
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    if (!engine::NavMesh::Of(world).EnsureBuilt() || !agent->Warp(start)) {
        problems.push_back(
            fmt::format("level {}: no walkable ground where the player steps out", level));
        world.Destroy(walker);
        return report;
    }
    const auto reachable = [&](const engine::Vector3& goal, const std::string& what) {
        ++report.walks;
        // Back to the start each time, or the walk would be measured from the last goal instead of
        // the cab.
        agent->Warp(start);
        // Fails when no destination is accepted or when the one taken lies too far off: 3 from the
        // goal passes, 6 doesn't.
        if (!agent->SetDestination(goal) || Flat(agent->destination(), goal) > kArrival) {
            problems.push_back(fmt::format(
                "level {}: {} cannot be walked to from the cab (the walk ends {:.1f} from it)",
                level, what, Flat(agent->destination(), goal)));
        }
    };
    const std::vector<Enemy> enemies = LiveEnemies(world, level);
    report.enemies = static_cast<int>(enemies.size());
    for (const Enemy& e : enemies) reachable(e.position, engine::World::PathOf(*e.object));
    if (engine::GameObject* parking =
            world.FindByPath(fmt::format("TrackEvents/Level{}/Parking", level))) {
        reachable(parking->transform().position(), "the parking place");
    } else {
        problems.push_back(fmt::format("level {}: no parking place", level));
    }
    world.Destroy(walker);

    report.supplies = CountSupplies(world, *gm, player, level);
    const LevelSupplies& s = report.supplies;
    // A level without a monster has zero health to beat, so it passes even with no ammunition.
    if (s.monsterDamage < s.monsterHealth * kAmmunitionMargin) {
        problems.push_back(fmt::format(
            "level {}: the guns take {:.0f} off the monster, under {:.1f} times its {:.0f}", level,
            s.monsterDamage, kAmmunitionMargin, s.monsterHealth));
    }
    // For humanoids one working gun is enough; its rounds aren't weighed against their health.
    if (s.humanoidHealth > 0.0f && !s.humanoidGuns) {
        problems.push_back(
            fmt::format("level {}: nothing aboard hurts its humanoids ({:.0f} health)", level,
                        s.humanoidHealth));
    }
    return report;
}

}  // namespace bot
