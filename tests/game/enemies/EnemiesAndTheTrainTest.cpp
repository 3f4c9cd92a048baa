// The train as a solid in the soldiers' way: a shot stops at its bodies, and a walker sent
// across the line goes along the train's flank instead of through it.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/EnemyGun.h"
#include "game/enemies/TrainClearance.h"
#include "game/player/playerMovement.h"
#include "kits/fpskit/FPSPlayer.h"
#include "tests/game/enemies/EnemyFixture.h"

using engine::Vector3;
using testing_support::EnemyField;

namespace {

// A car's body as the scene has it: a kinematic body on the default layer, tagged for the cars.
engine::BoxCollider* MakeCarBody(testing_support::TestWorld& w, const Vector3& at,
                                 const Vector3& size) {
    engine::GameObject* body = w.Create("Body");
    body->SetTag("TrainCabin");
    body->transform().SetPosition(at);
    auto* rb = body->AddComponent<engine::Rigidbody>();
    rb->isKinematic = true;
    rb->useGravity = false;
    auto* box = body->AddComponent<engine::BoxCollider>();
    box->SetSize(size);
    return box;
}

}  // namespace

TEST(EnemyGun, TheTrainsBodyStopsTheShotAndAZoneDoesNot) {
    enum class Between { Nothing, CarBody, Zone };
    const struct {
        Between between;
        float hitPoints;
    } cases[] = {{Between::Nothing, 94.0f}, {Between::CarBody, 100.0f}, {Between::Zone, 94.0f}};
    for (const auto& c : cases) {
        EnemyField f;
        game::ShootingAi* ai = f.MakeSoldier({0, 0.9f, 0});
        f.player->AddComponent<game::playerMovement>();
        auto* kitPlayer = f.player->AddComponent<fpskit::FPSPlayer>();
        auto* gun = f.w.CreateWith<game::EnemyGun>("Gun", &ai->gameObject());
        gun->magazineSize = 3;
        gun->timeBetweenShooting = 0.2f;
        gun->range = 50;
        gun->enemy = &ai->transform();
        gun->attackPos = &gun->transform();
        gun->muzzleFlash = f.w.world().CreateTemplate("Flash");
        gun->whatIsPlayer = 1 << testing_support::kPlayerLayer;
        if (c.between != Between::Nothing) {
            engine::BoxCollider* box = MakeCarBody(f.w, {0, 1.5f, 5}, {9.6f, 3, 3});
            box->SetIsTrigger(c.between == Between::Zone);
        }
        f.MovePlayer({0, 0.9f, 10});
        f.Wake(ai);
        f.w.Seconds(2.0);
        EXPECT_EQ(gun->bulletsLeft, 0) << static_cast<int>(c.between);
        EXPECT_FLOAT_EQ(kitPlayer->hitPoints, c.hitPoints) << static_cast<int>(c.between);
    }
}

TEST(TrainClearance, AWalkerSentAcrossTheLineGoesAlongTheFlankAndNeverThroughTheBody) {
    EnemyField f;
    // A car standing across the walker's way, its long side facing it.
    MakeCarBody(f.w, {0, 1.5f, 0}, {3, 3, 9.6f});
    const struct {
        Vector3 start, destination;
        bool arrives;
    } cases[] = {
        // Past the car's end: slides along the flank and round the corner.
        {{-8, 0.9f, 0}, {8, 0.9f, 9}, true},
        // Straight through the middle: held at the flank.
        {{-8, 0.9f, 0}, {8, 0.9f, 0}, false},
    };
    for (const auto& c : cases) {
        engine::GameObject* walker = f.w.Create("Walker");
        walker->transform().SetPosition(c.start);
        auto* agent = walker->AddComponent<engine::NavMeshAgent>();
        agent->baseOffset = 0.9f;
        agent->speed = 4.5f;
        walker->AddComponent<game::TrainClearance>();
        f.w.Frames(1);
        ASSERT_TRUE(agent->SetDestination(c.destination));
        float deepest = 0.0f;
        for (int frame = 0; frame < 60 * 8; ++frame) {
            f.w.Frames(1);
            const Vector3 at = walker->transform().position();
            // How far inside the body grown by the walker's radius.
            const float inside = std::min(2.0f - std::fabs(at.x), 5.3f - std::fabs(at.z));
            deepest = std::max(deepest, inside);
        }
        const Vector3 at = walker->transform().position();
        EXPECT_LT(deepest, 0.05f) << c.destination.z;
        const float left = glm::length(Vector3(at.x - c.destination.x, 0, at.z - c.destination.z));
        EXPECT_EQ(left < 1.5f, c.arrives)
            << c.destination.z << " stopped at " << at.x << ", " << at.z;
        if (!c.arrives) {
            EXPECT_NEAR(at.x, -2.0f, 0.1f);  // held against the flank
        }
        engine::Destroy(walker);
        f.w.Frames(1);
    }
}
