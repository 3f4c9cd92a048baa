// The zones along the track: stations, signal crossings with the other train and the road
// traffic, the vehicles and other trains that end a run, and the parking zone that wins it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/run/ActiveOtherTrain.h"
#include "game/run/ActiveTraffic.h"
#include "game/run/CollisionController.h"
#include "game/run/MoveTraffic.h"
#include "game/run/OtherTrains.h"
#include "game/run/StationArrival.h"
#include "game/run/VehicleParkingTrigger.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// The run of RunFixture plus a stand-in for the player's train that the test moves by hand: a
// kinematic body tagged "Train" (the zones react to it) on the straight track.
struct TrackRun {
    TrackRun() {
        cab = run.w.Create("PlayerCab");
        cab->SetTag("Train");
        cab->AddComponent<Rigidbody>()->isKinematic = true;
        cab->AddComponent<BoxCollider>()->SetSize({3.0f, 3.0f, 9.6f});
        MoveCab(-100.0f);
    }

    void MoveCab(float z) { cab->transform().SetPosition({0.0f, 1.5f, z}); }
    // A trigger box on the track at `z`, carrying T.
    template <class T>
    T* Zone(const std::string& name, float z, Vector3 size = {6.0f, 6.0f, 4.0f}) {
        GameObject* zone = run.w.Create(name);
        zone->transform().SetPosition({0.0f, 1.5f, z});
        auto* box = zone->AddComponent<BoxCollider>();
        box->SetIsTrigger(true);
        box->SetSize(size);
        return zone->AddComponent<T>();
    }
    // A signal post with its green (child 0) and red (child 1) lamps, green lit.
    GameObject* Signal(const std::string& name) {
        GameObject* post = run.w.Create(name);
        run.w.Create("Green", post);
        run.w.Create("Red", post)->SetActive(false);
        return post;
    }
    static bool Lit(GameObject* signal, int lamp) {
        return signal->transform().GetChild(lamp)->gameObject().activeSelf();
    }
    // Drives the cab through the zone at `z` and back out behind it.
    void PassThrough(float z) {
        MoveCab(z);
        run.w.Frames(2);
        MoveCab(z - 50.0f);
        run.w.Frames(2);
    }

    RunFixture run;
    GameObject* cab = nullptr;
};

// Each test has a run of its own.
class TrackZones : public ::testing::Test, protected TrackRun {};

}  // namespace

TEST_F(TrackZones, AStationAnnouncesTheArrivalOnceAndClearsTheLineAfterTwoSeconds) {
    auto* label = run.w.CreateWith<Text>("StationNotice");
    auto* station = Zone<game::StationArrival>("Station", 40.0f);
    station->NotificationText = label;

    PassThrough(40.0f);
    EXPECT_EQ(label->text, "Station Arrival!");
    EXPECT_FALSE(station->GetComponent<BoxCollider>()->enabled());
    run.w.Seconds(2.1);
    EXPECT_EQ(label->text, "");

    PassThrough(40.0f);  // a second visit is not announced
    EXPECT_EQ(label->text, "");
}

TEST(TrackZoneCases, ASignalCrossingStartsTheOtherTrainAndTurnsGreenAfterItsTime) {
    struct Case {
        int passingTime;
        double redFor;  // seconds after the entry for which the signals stay red
    };
    for (Case c : {Case{0, 0.0}, Case{3, 2.8}}) {
        SCOPED_TRACE(c.passingTime);
        TrackRun fresh;
        spline::Spline* line =
            MakeTrack(fresh.run.w, "CrossingLine", {{-200.0f, 0.0f, 60.0f}, {200.0f, 0.0f, 60.0f}});
        game::TrainManager* other = MakeTrain(fresh.run.w, line, 2, 150.0f);
        auto* label = fresh.run.w.CreateWith<Text>("CrossingNotice");
        auto* zone = fresh.Zone<game::ActiveOtherTrain>("CrossingZone", 20.0f);
        zone->Train = other;
        zone->NotificationText = label;
        zone->TrainPassingTime = c.passingTime;
        zone->TrainSpeed = 5.0f;
        zone->TrafficSignal1 = fresh.Signal("Signal1");
        zone->TrafficSignal2 = fresh.Signal("Signal2");
        fresh.run.w.Frames(3);
        const float waiting = other->Cars[0]->Position();

        fresh.MoveCab(20.0f);
        fresh.run.w.Frames(2);  // a physics step sees the cab in the zone
        EXPECT_EQ(label->text, "Apply Break!");
        EXPECT_FLOAT_EQ(other->Speed, 5.0f);
        if (c.redFor > 0.0) {
            for (GameObject* post : {zone->TrafficSignal1.get(), zone->TrafficSignal2.get()}) {
                EXPECT_TRUE(TrackRun::Lit(post, 1)) << post->name();
                EXPECT_FALSE(TrackRun::Lit(post, 0)) << post->name();
            }
            fresh.run.w.Seconds(c.redFor);
            EXPECT_TRUE(TrackRun::Lit(zone->TrafficSignal1.get(), 1));
            fresh.run.w.Seconds(0.3);
        }
        // With no passing time the red lasts no longer than the frame that set it.
        for (GameObject* post : {zone->TrafficSignal1.get(), zone->TrafficSignal2.get()}) {
            EXPECT_FALSE(TrackRun::Lit(post, 1)) << post->name();
            EXPECT_TRUE(TrackRun::Lit(post, 0)) << post->name();
        }
        fresh.run.w.Seconds(2.0);
        EXPECT_GT(other->Cars[0]->Position(), waiting + 5.0f);  // it is on its way
        EXPECT_EQ(label->text, "");
    }
}

TEST_F(TrackZones, ARoadCrossingReleasesItsTrafficOnce) {
    auto* label = run.w.CreateWith<Text>("RoadNotice");
    GameObject* traffic = run.w.Create("Traffic");
    traffic->SetActive(false);
    auto* zone = Zone<game::ActiveTraffic>("RoadZone", 30.0f);
    zone->Traffic = traffic;
    zone->NotificationText = label;
    zone->TrafficTime = 4;
    zone->TrafficSignal1 = Signal("RoadSignal1");
    zone->TrafficSignal2 = Signal("RoadSignal2");

    MoveCab(30.0f);
    run.w.Frames(2);
    EXPECT_TRUE(traffic->activeSelf());
    EXPECT_EQ(label->text, "Apply Break!");
    EXPECT_TRUE(Lit(zone->TrafficSignal2.get(), 1));
    EXPECT_FALSE(zone->GetComponent<BoxCollider>()->enabled());
    run.w.Seconds(3.7);
    EXPECT_TRUE(Lit(zone->TrafficSignal2.get(), 1));
    run.w.Seconds(0.4);
    EXPECT_TRUE(Lit(zone->TrafficSignal1.get(), 0));
    EXPECT_FALSE(Lit(zone->TrafficSignal1.get(), 1));
}

TEST_F(TrackZones, AVehicleMeetingTheTrainLosesTheRunASecondLaterAndTwoEndItOnce) {
    // Two cars on a road across the track, both driving at the cab standing on the crossing.
    MoveCab(0.0f);
    std::vector<game::MoveTraffic*> cars;
    for (float x : {-8.0f, 8.0f}) {
        GameObject* car = run.w.Create(x < 0 ? "CarFromLeft" : "CarFromRight");
        car->transform().SetPosition({x, 1.5f, 0.0f});
        car->transform().SetEulerAngles({0.0f, x < 0 ? 90.0f : -90.0f, 0.0f});
        auto* body = car->AddComponent<Rigidbody>();
        body->useGravity = false;
        body->freezeRotation = true;
        car->AddComponent<BoxCollider>()->SetSize({1.8f, 1.5f, 4.0f});
        cars.push_back(car->AddComponent<game::MoveTraffic>());
    }
    run.w.Frames(2);
    EXPECT_FLOAT_EQ(cars[0]->m_Speed, 6.0f);
    EXPECT_EQ(cars[0]->gameManager.get(), run.gm);
    EXPECT_NEAR(cars[0]->m_Rigidbody->velocity().x, 6.0f, 0.01f);

    run.w.Seconds(0.9);  // they reach the cab after about 0.7 s
    EXPECT_FALSE(run.gm->GameOverDilog->activeSelf());
    EXPECT_TRUE(cars[0]->IsInvoking("FailFunction"));
    EXPECT_TRUE(cars[1]->IsInvoking("FailFunction"));
    run.w.Seconds(1.0);
    EXPECT_TRUE(run.gm->GameOverDilog->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(run.Child(run.gm->GameOverDilog.get(), 1)->activeSelf());
}

TEST_F(TrackZones, AVehicleLeavesAtTheRoadsEnd) {
    GameObject* finish = run.w.Create("RoadEnd");
    finish->SetTag("TrafficFinish");
    finish->transform().SetPosition({30.0f, 1.5f, 0.0f});
    auto* box = finish->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({2.0f, 6.0f, 10.0f});
    GameObject* car = run.w.Create("Lorry");
    car->transform().SetPosition({20.0f, 1.5f, 0.0f});
    car->transform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    car->AddComponent<Rigidbody>()->useGravity = false;
    car->AddComponent<BoxCollider>();
    car->AddComponent<game::MoveTraffic>();
    Ref<GameObject> handle = car;
    run.w.Seconds(2.0);
    EXPECT_FALSE(handle);
}

TEST_F(TrackZones, MeetingAnotherTrainLosesTheRunAtOnce) {
    GameObject* other = run.w.Create("OtherTrainCar");
    other->transform().SetPosition({0.0f, 1.5f, 80.0f});
    other->AddComponent<Rigidbody>()->isKinematic = true;
    other->AddComponent<BoxCollider>()->SetSize({3.0f, 3.0f, 9.6f});
    GameObject* bumper = run.w.Create("Bumper", other);
    auto* reach = bumper->AddComponent<BoxCollider>();
    reach->SetIsTrigger(true);
    reach->SetSize({3.4f, 3.4f, 10.0f});
    other->AddComponent<game::OtherTrains>();
    run.w.Frames(2);
    MoveCab(74.0f);
    run.w.Frames(2);
    EXPECT_TRUE(run.gm->GameOverDilog->activeSelf());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST(TrackZoneCases, TheParkingZoneWinsOnlyForATrainStandingInIt) {
    struct Case {
        float speed;
        bool wins;
    };
    for (Case c : {Case{0.0f, true}, Case{0.4f, false}, Case{-0.39f, true}, Case{-0.4f, false},
                   Case{0.39f, true}}) {
        SCOPED_TRACE(c.speed);
        TrackRun fresh;
        auto* park = fresh.Zone<game::CollisionController>("Parking", 60.0f, {6.0f, 6.0f, 30.0f});
        fresh.run.w.Seconds(1.2);  // past the run's first second, so the train keeps its speed
        fresh.run.gm->TrainSpeed = c.speed;
        fresh.run.train->Speed = c.speed;
        fresh.MoveCab(60.0f);
        fresh.run.w.Frames(3);
        EXPECT_TRUE(park->isFront);
        EXPECT_EQ(park->isParkFront, c.wins);
        EXPECT_EQ(fresh.run.gm->WinDialoug->activeSelf(), c.wins);
        Time::SetTimeScale(1.0f);  // the win slowed the game down
        fresh.MoveCab(120.0f);
        fresh.run.w.Frames(2);
        EXPECT_FALSE(park->isFront);  // leaving clears it
    }
}

TEST_F(TrackZones, TheParkingDiagnosticLogsTagsAndFlagsTheVehicleEnds) {
    Zone<game::VehicleParkingTrigger>("ParkingProbe", 10.0f);
    GameObject* front = run.w.Create("VehicleFront");
    front->SetTag("TriggerFront");
    front->transform().SetPosition({0.0f, 1.5f, -200.0f});
    front->AddComponent<Rigidbody>()->isKinematic = true;
    front->AddComponent<BoxCollider>();
    MoveCab(10.0f);
    run.w.Frames(1);
    front->transform().SetPosition({0.0f, 1.5f, 10.0f});
    run.w.Frames(1);
    EXPECT_TRUE(run.w.Logged("Train"));
    EXPECT_TRUE(run.w.Logged("TriggerFront"));
}

TEST_F(TrackZones, AZoneWithAMissingReferenceSaysWhichAndStops) {
    auto* station = Zone<game::StationArrival>("BareStation", 10.0f);
    auto* crossing = Zone<game::ActiveOtherTrain>("BareCrossing", 10.0f);
    auto* road = Zone<game::ActiveTraffic>("HalfRoad", 10.0f);
    road->NotificationText = run.w.CreateWith<Text>("HalfRoadNotice");
    GameObject* traffic = run.w.Create("HalfRoadTraffic");
    traffic->SetActive(false);
    road->Traffic = traffic;
    road->TrafficSignal1 = Signal("HalfRoadSignal");
    auto* park = Zone<game::CollisionController>("OrphanParking", 10.0f);
    run.w.Frames(1);
    park->gameManager = nullptr;  // a scene without the run controller

    MoveCab(10.0f);
    run.w.Frames(3);
    EXPECT_TRUE(run.w.Logged("StationArrival on \"BareStation\": NotificationText is not set"));
    EXPECT_TRUE(station->GetComponent<BoxCollider>()->enabled());  // stopped before disarming
    EXPECT_TRUE(run.w.Logged("ActiveOtherTrain on \"BareCrossing\": Train is not set"));
    EXPECT_TRUE(crossing->GetComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(run.w.Logged("ActiveTraffic on \"HalfRoad\": TrafficSignal2 is not set"));
    EXPECT_TRUE(traffic->activeSelf());  // everything before the missing post happened
    EXPECT_FALSE(road->IsInvoking("ActiveGreenLight"));
    EXPECT_TRUE(run.w.Logged("CollisionController on \"OrphanParking\": gameManager is not set"));
    int lines = 0;
    for (const std::string& line : run.w.LogTexts()) {
        if (line.find("OrphanParking") != std::string::npos) ++lines;
    }
    EXPECT_EQ(lines, 1);  // once, not every frame
}
