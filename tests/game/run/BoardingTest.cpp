// Boarding and leaving the train: the cab zone makes the player ride along and shows the
// driving controls; stepping out puts the player beside the cab with the on-foot controls;
// the monster's chase follows whichever is in play.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/enemies/patrol.h"
#include "game/run/CabDoor.h"
#include "game/run/ChildTrigger.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// RunFixture's train with a cab zone on its first car, a player with its body and capsule,
// the on-foot pad, and a monster with one waypoint.
struct Boarding {
    Boarding() {
        GameObject* engineBody = &run.train->Cars[0]->Waggon->gameObject();
        engineBody->AddComponent<Rigidbody>()->isKinematic = true;
        cab = run.w.Create("Cab", engineBody);
        cab->transform().SetLocalPosition({0.0f, 1.5f, 2.0f});
        auto* zone = cab->AddComponent<BoxCollider>();
        zone->SetIsTrigger(true);
        zone->SetSize({6.0f, 4.0f, 4.0f});
        cab->AddComponent<game::ChildTrigger>();
        GameObject* seat = run.w.Create("Seat", cab);
        GameObject* door = run.w.Create("Door", cab);
        door->transform().SetLocalPosition({6.0f, 0.0f, 0.0f});
        cabView = run.w.Create("CabView");
        door_ = cab->AddComponent<game::CabDoor>();
        door_->cab = &cab->transform();
        door_->seat = &seat->transform();
        door_->door = &door->transform();
        door_->cabCamera = cabView;
        prompt = run.w.Create("StepInPrompt");
        door_->prompt = prompt;

        player = &run.gm->FpsPlayer->gameObject();
        player->SetTag("Player");
        player->transform().SetPosition({40.0f, 1.0f, 0.0f});
        auto* body = player->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->freezeRotation = true;
        player->AddComponent<CapsuleCollider>();
        GameObject* capsule = run.w.Create("Capsule", player);
        capsule->SetTag("Capsule");
        capsule->AddComponent<CapsuleCollider>();
        run.gm->PlayerHp = capsule->AddComponent<game::health>();
        door_->player = &player->transform();
        run.gm->traincollider = &cab->transform();

        run.gm->Pointer = run.w.Create("Pointer");
        run.gm->Pointer->SetActive(false);
        run.gm->gamecontrollerpanel = run.w.Create("GameplayPanel");
        run.gm->ControllerButtons->SetActive(true);
        spider = run.w.Create("Spider");
        patrol = spider->AddComponent<game::patrol>();
        patrol->points = {nullptr};
        run.gm->spider = spider;
    }

    // The path of the monster's first waypoint.
    std::string Chasing() const {
        return patrol->points[0] ? World::PathOf(patrol->points[0]->gameObject()) : "";
    }
    std::string PathOf(Component* c) const { return World::PathOf(c->gameObject()); }
    bool Kinematic() const { return player->GetComponent<Rigidbody>()->isKinematic; }

    RunFixture run;
    GameObject* cab = nullptr;
    GameObject* cabView = nullptr;
    GameObject* prompt = nullptr;
    GameObject* player = nullptr;
    GameObject* spider = nullptr;
    game::patrol* patrol = nullptr;
    game::CabDoor* door_ = nullptr;
};

}  // namespace

TEST(Boarding, TheRunStartsInTheCabAndThePlayerStepsOutAndBackIn) {
    Boarding b;
    b.run.w.Frames(6);
    // Seated: the cab zone took the player in.
    EXPECT_EQ(b.player->transform().parent(), &b.cab->transform());
    EXPECT_TRUE(b.run.gm->IsInTrain);
    EXPECT_TRUE(b.Kinematic());
    EXPECT_TRUE(b.cabView->activeSelf());
    EXPECT_TRUE(b.run.gm->ControllerButtons->activeSelf());
    EXPECT_FALSE(b.run.gm->Pointer->activeSelf());
    EXPECT_TRUE(b.run.gm->gamecontrollerpanel->activeSelf());
    EXPECT_EQ(b.Chasing(), b.PathOf(b.run.gm->trainHp.get()));

    b.door_->StepOut();
    b.run.w.Frames(3);
    EXPECT_EQ(b.player->transform().parent(), nullptr);
    EXPECT_FALSE(b.run.gm->IsInTrain);
    EXPECT_FALSE(b.Kinematic());
    EXPECT_FALSE(b.cabView->activeSelf());
    EXPECT_FALSE(b.run.gm->ControllerButtons->activeSelf());
    EXPECT_TRUE(b.run.gm->Pointer->activeSelf());
    EXPECT_TRUE(b.run.gm->gamecontrollerpanel->activeSelf());  // not hidden by leaving
    EXPECT_EQ(b.Chasing(), b.PathOf(b.run.gm->PlayerHp.get()));
    EXPECT_TRUE(b.prompt->activeSelf());  // standing at the door

    b.door_->StepIn();
    b.run.w.Frames(3);
    EXPECT_EQ(b.player->transform().parent(), &b.cab->transform());
    EXPECT_TRUE(b.run.gm->ControllerButtons->activeSelf());
    EXPECT_FALSE(b.run.gm->Pointer->activeSelf());
    EXPECT_FALSE(b.prompt->activeSelf());
    EXPECT_EQ(b.Chasing(), b.PathOf(b.run.gm->trainHp.get()));
}

TEST(Boarding, StepInWorksOnlyAtTheDoorAndWalkingIntoTheCabBoards) {
    Boarding b;
    b.run.w.Frames(6);
    b.door_->StepOut();
    b.run.w.Frames(3);
    b.player->transform().SetPosition(b.player->transform().position() +
                                      Vector3(30.0f, 0.0f, 0.0f));
    b.run.w.Frames(2);
    EXPECT_FALSE(b.prompt->activeSelf());
    b.door_->StepIn();
    b.run.w.Frames(3);
    EXPECT_EQ(b.player->transform().parent(), nullptr);  // too far from the door

    b.player->transform().SetPosition(b.cab->transform().position());  // walks in
    b.run.w.Frames(3);
    EXPECT_EQ(b.player->transform().parent(), &b.cab->transform());
    EXPECT_TRUE(b.Kinematic());
    EXPECT_TRUE(b.run.gm->ControllerButtons->activeSelf());
}

// Brushing the cab zone from outside is not boarding: the player stays on foot with the
// on-foot controls (not the driving panel, which he could not use standing outside); walking
// on into the cab seats him with the driving controls.
TEST(Boarding, BrushingTheCabFromOutsideKeepsTheOnFootControlsUntilThePlayerIsIn) {
    Boarding b;
    b.run.w.Frames(6);
    b.door_->StepOut();
    b.player->transform().SetPosition({40.0f, 1.0f, 0.0f});
    b.run.w.Frames(3);
    // The capsule's side inside the zone, its middle just outside.
    b.player->transform().SetPosition(b.cab->transform().TransformPoint({3.3f, 0.0f, 0.0f}));
    b.run.w.Frames(3);
    EXPECT_EQ(b.player->transform().parent(), &b.cab->transform()) << "the zone took him";
    EXPECT_FALSE(b.Kinematic());
    EXPECT_TRUE(b.run.gm->Pointer->activeSelf());
    EXPECT_FALSE(b.run.gm->ControllerButtons->activeSelf());

    b.player->transform().SetPosition(b.cab->transform().position());
    b.run.w.Frames(3);
    EXPECT_TRUE(b.Kinematic());
    EXPECT_TRUE(b.run.gm->ControllerButtons->activeSelf());
    EXPECT_FALSE(b.run.gm->Pointer->activeSelf());
}

TEST(Boarding, ThePlayerRidesAlongWithTheTrain) {
    Boarding b;
    b.run.w.Seconds(1.5);  // released from the start
    const Vector3 start = b.player->transform().position();
    const float from = b.run.train->Cars[0]->Position();
    while (b.run.train->Cars[0]->Position() < from + 100.0f) b.run.w.Seconds(0.5);
    const Vector3 moved = b.player->transform().position() - start;
    const float travelled = b.run.train->Cars[0]->Position() - from;
    EXPECT_NEAR(moved.z, travelled, 0.5f);  // the test track runs along +Z
    EXPECT_NEAR(moved.x, 0.0f, 0.1f);
    EXPECT_EQ(b.player->transform().parent(), &b.cab->transform());
}

TEST(Boarding, WithoutAMonsterToPointTheControlsStillSwitch) {
    Boarding b;
    b.run.gm->spider = nullptr;
    b.run.w.Frames(6);
    b.door_->StepOut();
    b.run.w.Frames(3);
    EXPECT_TRUE(b.run.gm->Pointer->activeSelf());
    EXPECT_FALSE(b.run.gm->ControllerButtons->activeSelf());
    EXPECT_TRUE(b.run.w.Logged("ChildTrigger on \"Train/Car0/Body/Cab\": spider is not set"));
}

TEST(Boarding, AMonsterWithoutWaypointsOrARunWithoutItsControllerSaySo) {
    {
        Boarding b;
        b.patrol->points.clear();
        b.run.w.Frames(6);
        EXPECT_TRUE(b.run.w.Logged(
            "ChildTrigger on \"Train/Car0/Body/Cab\": spider's patrol.points[0] is not set"));
        EXPECT_TRUE(b.run.gm->ControllerButtons->activeSelf());
    }
    {
        Boarding b;
        b.run.w.Frames(6);
        b.run.manager->SetActive(false);
        game::GameManager::instance = nullptr;  // a scene without its run controller
        b.door_->StepOut();
        b.run.w.Frames(3);
        EXPECT_TRUE(b.run.w.Logged(
            "ChildTrigger on \"Train/Car0/Body/Cab\": GameManager.instance is not set"));
        EXPECT_FALSE(b.run.gm->Pointer->activeSelf());  // nothing switched
    }
}
