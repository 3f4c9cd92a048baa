// A small battlefield for the enemy tests: a 200 x 200 m walkable floor with its ground
// collider, the player's body ("Capsule" and "PlayerObj") on the player's layer, and builders
// for the boss monster and the armed humanoid wired the way their templates are.
#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/enemies/ShootingAi.h"
#include "game/enemies/ShootingAiTut.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// Builds the world that the enemy tests share: floor, player and templates come from the
// constructor, enemies from MakeBoss and MakeSoldier. Both builders return an inactive object, so
// a test can still change fields and place the player before Wake switches the enemy on. The two
// layer numbers tie the parts together: objects carry the number itself, while the enemies' masks
// hold it as a bit, 1 << 8 = 256 for ground and 1 << 11 = 2048 for the player.
inline constexpr int kGroundLayer = 8;
inline constexpr int kPlayerLayer = 11;

class EnemyField {
public:
    EnemyField() {
        // The time scale is static and outlives a single test, so each field starts by putting it
        // back to normal speed.
        engine::Time::SetTimeScale(1.0f);
        ground = w.Create("Ground");
        ground->SetLayer(kGroundLayer);
        auto* box = ground->AddComponent<engine::BoxCollider>();
        // A slab 0.1 high centred at -0.05 has its top at exactly y = 0, so the agents' base
        // offsets are also their standing heights.
        box->SetCenter({0, -0.05f, 0});
        box->SetSize({200, 0.1f, 200});
        auto* walkable = ground->AddComponent<engine::NavMeshSource>();
        walkable->center = {0, -0.05f, 0};
        walkable->size = {200, 0.1f, 200};

        player = w.Create("PlayerObj");
        player->SetLayer(kPlayerLayer);
        player->SetTag("Player");
        player->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        capsule = w.Create("Capsule", player);
        capsule->SetLayer(kPlayerLayer);
        // At 80 m the player is beyond the sight of an enemy at the origin (60 for the boss, 40
        // for the soldier), which therefore wanders until a test moves the player closer.
        MovePlayer({0, 1, 80});

        projectile = w.world().CreateTemplate("Projectile");
        // Without gravity a thrown clone keeps its launch velocity, which the boss's throw test
        // measures after a frame has run.
        projectile->AddComponent<engine::Rigidbody>()->useGravity = false;
        projectile->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        effect = w.world().CreateTemplate("Effect");
    }

    // Moves the parent object, and the capsule follows as its child.
    void MovePlayer(const engine::Vector3& at) { player->transform().SetPosition(at); }

    // The boss as its template has it: agent, monster, and child 0 with the animator and the
    // body renderer. Built asleep, woken by Wake().
    game::ShootingAiTut* MakeBoss(const engine::Vector3& at, const std::string& name = "Boss") {
        engine::GameObject* boss = w.Create(name);
        // Inactive before the components are added, so the boss does not start running half wired.
        boss->SetActive(false);
        boss->transform().SetPosition(at);
        boss->AddComponent<engine::NavMeshAgent>()->baseOffset = 1.0f;
        auto* monster = boss->AddComponent<game::ShootingAiTut>();
        // Has to be created before AttackSpawn: the order of creation makes the model child 0.
        engine::GameObject* model = w.Create("Model", boss);
        auto* animator = model->AddComponent<engine::Animator>();
        for (const char* state : {"Idle", "Run", "Attack", "Hit", "Die", "Walk"}) {
            animator->states.push_back({state});
        }
        model->AddComponent<engine::MeshRenderer>();
        engine::GameObject* spawn = w.Create("AttackSpawn", boss);
        spawn->transform().SetLocalPosition({0, 0, 3});
        monster->AttackSpawn = &spawn->transform();
        // A mask rather than a layer index: assigning kGroundLayer directly would select bit 3
        // instead of layer 8.
        monster->whatIsGround = 1 << kGroundLayer;
        monster->Player = 1 << kPlayerLayer;
        // Under 20 the boss attacks, between 20 and 60 it chases, beyond that it wanders.
        monster->sightRange = 60;
        monster->attackRange = 20;
        monster->walkPointRange = 10;
        monster->timeBetweenAttacks = 2;
        // Three different colours let a test read the state off the body: green wandering, yellow
        // chasing, red attacking.
        monster->green.color = {0, 1, 0, 1};
        monster->red.color = {1, 0, 0, 1};
        monster->yellow.color = {1, 1, 0, 1};
        monster->projectile = projectile;
        // Hits and deaths share one template, so a count of "Effect" clones is the sum of both.
        monster->HitEffect = effect;
        monster->DeathEffect = effect;
        return monster;
    }

    // The humanoid: agent, controller, animator with its four bools, and the three gun poses.
    game::ShootingAi* MakeSoldier(const engine::Vector3& at) {
        engine::GameObject* soldier = w.Create("Soldier");
        soldier->SetActive(false);
        soldier->transform().SetPosition(at);
        auto* ai = soldier->AddComponent<game::ShootingAi>();
        // Agent, controller and animator are handed to the soldier here, whereas the boss's
        // builder leaves its agent and animator fields alone.
        ai->agent = soldier->AddComponent<engine::NavMeshAgent>();
        ai->agent->baseOffset = 0.9f;
        ai->cc = soldier->AddComponent<engine::CharacterController>();
        engine::GameObject* model = w.Create("Model", soldier);
        ai->animator = model->AddComponent<engine::Animator>();
        for (const char* state : {"Idle"}) ai->animator->states.push_back({state});
        for (const char* flag : {"walking", "shooting", "running", "dead"}) {
            ai->animator->parameters.push_back({flag});
        }
        ai->gunWalking = w.Create("GunWalking", model);
        ai->gunRunning = w.Create("GunRunning", model);
        ai->gunShooting = w.Create("GunShooting", model);
        ai->whatIsGround = 1 << kGroundLayer;
        ai->whatIsPlayer = 1 << kPlayerLayer;
        // With these ranges a player at 10 is attacked, at 25 chased and at 70 out of sight.
        ai->sightRange = 40;
        ai->attackRange = 15;
        ai->walkPointRange = 8;
        ai->gravityMultiplier = 2;
        return ai;
    }

    // Call it after the enemy's fields are set; anything the enemy reads on starting has to be
    // there by then.
    void Wake(engine::Component* enemy) { enemy->gameObject().SetActive(true); }

    // The pointers below come from this world and are not freed by the fixture, so they must not
    // be used after it.
    TestWorld w;
    engine::GameObject* ground = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* capsule = nullptr;
    engine::GameObject* projectile = nullptr;
    engine::GameObject* effect = nullptr;
};

}  // namespace testing_support
