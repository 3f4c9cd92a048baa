// The train on its spline: car layout, axle and spacing corrections, handler registration,
// and the cars taking a junction.
#include <gtest/gtest.h>

#include "kits/spline/SplineConnection.h"
#include "tests/game/run/TrainFixture.h"

using namespace engine;
using namespace testing_support;
using game::TrainCarManager;
using game::TrainManager;

namespace {

float Body(TrainManager* train, int car) { return train->Cars[car]->Waggon->absolutePosition(); }
float Front(TrainManager* train, int car) { return train->Cars[car]->FrontAxis->absolutePosition(); }
float Back(TrainManager* train, int car) { return train->Cars[car]->BackAxis->absolutePosition(); }

}  // namespace

TEST(TrainManager, LaysThreeCarsOutBehindTheStartPosition) {
    TestWorld w;
    auto* train = MakeTrain(w, MakeStraightTrack(w), 3, 100.0f);
    w.Frames(2);
    ASSERT_EQ(train->Cars.size(), 3u);
    const float bodies[] = {95.0f, 84.0f, 73.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(train->Cars[i]->Waggon->isPlaying());
        EXPECT_FLOAT_EQ(Body(train, i), bodies[i]) << "car " << i;
        EXPECT_FLOAT_EQ(Front(train, i), bodies[i] + 4.0f) << "car " << i;
        EXPECT_FLOAT_EQ(Back(train, i), bodies[i] - 4.0f) << "car " << i;
        EXPECT_EQ(train->Cars[i]->mTrain.get(), train);
    }
    // The car objects stand where their controllers are.
    EXPECT_NEAR(train->Cars[1]->Waggon->transform().position().z, 84.0f, 1e-3f);

    // Until NotChangePos is set, every setup puts the train back at its start.
    train->Speed = 5.0f;
    train->setup();
    w.Frames(30);
    train->setup();
    EXPECT_FLOAT_EQ(Body(train, 0), 95.0f);
    train->NotChangePos = true;
    w.Frames(30);
    train->setup();
    EXPECT_NEAR(Body(train, 0), 97.5f, 0.1f);
    EXPECT_NEAR(Body(train, 2), 75.5f, 0.1f);
}

TEST(TrainManager, CorrectsASpacingErrorFromTheLimitOn) {
    struct Case {
        float error;
        bool corrected;
    };
    for (Case c : {Case{0.19f, false}, Case{-0.19f, false}, Case{0.2f, true}, Case{-0.2f, true},
                   Case{3.0f, true}}) {
        TestWorld w;
        auto* train = MakeTrain(w, MakeStraightTrack(w), 3, 1000.0f);
        w.Frames(2);
        train->NotChangePos = true;
        // Car 1 too far back by `error`: the gap to car 0 is CarGap + error.
        train->Cars[1]->SetPosition(984.0f - c.error);
        w.Frames(1);
        float expected = c.corrected ? 984.0f : 984.0f - c.error;
        EXPECT_NEAR(Body(train, 1), expected, 1e-3f) << "error " << c.error;
        // The car behind is measured against its predecessor as corrected: still in place.
        EXPECT_NEAR(Body(train, 2), 973.0f, 1e-3f) << "error " << c.error;
    }
}

TEST(TrainManager, OneCarIsNeverRespaced) {
    TestWorld w;
    auto* train = MakeTrain(w, MakeStraightTrack(w), 1, 100.0f);
    w.Frames(2);
    train->NotChangePos = true;
    train->Cars[0]->SetPosition(50.0f);
    w.Frames(3);
    EXPECT_FLOAT_EQ(Body(train, 0), 50.0f);
}

TEST(TrainCarManager, KeepsItsAxlesAtTheirDistance) {
    TestWorld w;
    auto* train = MakeTrain(w, MakeStraightTrack(w), 1, 100.0f);
    w.Frames(2);
    TrainCarManager* car = train->Cars[0].get();
    // Within the limit: left alone. Setting the car to where it is does not touch the axles.
    car->FrontAxis->Warp(0.1f);
    car->SetPosition(car->Position());
    w.Frames(1);
    EXPECT_FLOAT_EQ(Front(train, 0), 99.1f);
    // Beyond it: both axles go back to 4 units either side of the body.
    car->FrontAxis->Warp(0.5f);
    car->BackAxis->Warp(-1.0f);
    w.Frames(1);
    EXPECT_FLOAT_EQ(Front(train, 0), 99.0f);
    EXPECT_FLOAT_EQ(Back(train, 0), 91.0f);
}

TEST(TrainCarManager, SetupRegistersEachHandlerOnce) {
    TestWorld w;
    auto* train = MakeTrain(w, MakeStraightTrack(w), 3, 100.0f);
    w.Frames(2);
    for (int i = 0; i < 25; ++i) train->setup();
    for (auto& car : train->Cars) {
        for (auto* c : {car->Waggon.get(), car->FrontAxis.get(), car->BackAxis.get()}) {
            EXPECT_EQ(c->OnControlPointReached.listenerCount(), 1);
            EXPECT_EQ(c->OnEndReached.listenerCount(), 1);
            EXPECT_TRUE(c->OnEndReached.HasListener(&spline::SplineController::UseFollowUp));
        }
    }
}

TEST(TrainManager, SetupFollowsChangesToTheTrainsHierarchy) {
    TestWorld w;
    spline::Spline* track = MakeStraightTrack(w);
    auto* train = MakeTrain(w, track, 3, 100.0f);
    w.Frames(2);
    auto cars = [&] {
        std::vector<std::string> names;
        for (auto& car : train->Cars) names.push_back(car->gameObject().name());
        return names;
    };
    using Names = std::vector<std::string>;
    GameObject& car1 = train->Cars[1]->gameObject();
    car1.SetActive(false);
    train->setup();
    EXPECT_EQ(cars(), (Names{"Car0", "Car2"}));
    car1.SetActive(true);
    car1.transform().SetAsLastSibling();
    train->setup();
    EXPECT_EQ(cars(), (Names{"Car0", "Car2", "Car1"}));
    // A car hooked on, one taken off, and one whose manager is removed.
    GameObject* extra = w.Create("Car9", &train->gameObject());
    auto* hooked = extra->AddComponent<TrainCarManager>();
    hooked->Waggon = MakeRider(w, "Body", extra, track);
    hooked->FrontAxis = MakeRider(w, "FrontAxle", extra, track);
    hooked->BackAxis = MakeRider(w, "BackAxle", extra, track);
    train->Cars[0]->transform().SetParent(nullptr);
    train->setup();
    EXPECT_EQ(cars(), (Names{"Car2", "Car1", "Car9"}));
    EXPECT_EQ(hooked->mTrain.get(), train);
    w.world().Destroy(train->Cars[0].get());
    w.Frames(1);
    train->setup();
    EXPECT_EQ(cars(), (Names{"Car1", "Car9"}));
    // Whatever was put in the list is replaced by what the train holds.
    train->Cars.clear();
    train->setup();
    EXPECT_EQ(cars(), (Names{"Car1", "Car9"}));
}

TEST(TrainCarManager, SetupFindsItsTrainAndHandlersAgainAfterAChange) {
    TestWorld w;
    spline::Spline* track = MakeStraightTrack(w);
    auto* first = MakeTrain(w, track, 1, 100.0f);
    auto* second = MakeTrain(w, track, 1, 500.0f);
    w.Frames(2);
    TrainCarManager* car = first->Cars[0].get();
    // A handler taken off since the last setup is added again, once.
    car->FrontAxis->OnControlPointReached.RemoveAllListeners();
    car->BackAxis->OnEndReached.RemoveListener(&spline::SplineController::UseFollowUp);
    first->setup();
    first->setup();
    EXPECT_EQ(car->FrontAxis->OnControlPointReached.listenerCount(), 1);
    EXPECT_EQ(car->BackAxis->OnEndReached.listenerCount(), 1);
    // Moved to the other train: it takes that train's speed.
    car->transform().SetParent(&second->gameObject().transform());
    second->Speed = 7.0f;
    second->setup();
    EXPECT_EQ(car->mTrain.get(), second);
    EXPECT_EQ(car->Waggon->speed(), 7.0f);
    car->mTrain = first;  // an editor value is replaced by the train found
    car->setup();
    EXPECT_EQ(car->mTrain.get(), second);
}

TEST(TrainCarManager, CarsTakeTheBranchAtAJunction) {
    TestWorld w;
    auto* main = MakeStraightTrack(w);
    auto* branch = MakeTrack(w, "Branch", {{0, 0, 300}, {20, 0, 400}, {80, 0, 500}, {160, 0, 600}});
    w.Frames(1);
    auto* connection = w.CreateWith<spline::SplineConnection>("Junction");
    connection->ControlPoints = {main->ControlPoint(3), branch->ControlPoint(0)};
    connection->Awake();
    main->ControlPoint(3)->Junction = true;

    auto* train = MakeTrain(w, main, 2, 250.0f);
    w.Frames(2);
    train->NotChangePos = true;
    train->Speed = 20.0f;
    train->setup();
    w.Seconds(5.0);  // 100 m: everything has passed the junction point at 300
    for (auto& car : train->Cars) {
        EXPECT_EQ(car->Waggon->spline(), branch);
        EXPECT_EQ(car->FrontAxis->spline(), branch);
        EXPECT_EQ(car->BackAxis->spline(), branch);
    }
    // On the branch the cars keep their order and spacing.
    EXPECT_NEAR(Body(train, 0) - Body(train, 1), 11.0f, 0.25f);
    EXPECT_NEAR(Front(train, 0) - Back(train, 0), 8.0f, 0.25f);
    EXPECT_GT(train->Cars[0]->Waggon->transform().position().x, 1.0f);
}

TEST(TrainCarManager, CarsStayOnTheSplineTheyRanOntoWhenSetUpAgain) {
    TestWorld w;
    auto* first = MakeTrack(w, "First", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
    auto* second = MakeTrack(w, "Second", {{0, 0, 200}, {0, 0, 300}, {0, 0, 400}});
    w.Frames(1);
    first->ControlPoint(2)->FollowUp = second->ControlPoint(0);
    auto* train = MakeTrain(w, first, 2, 190.0f);
    w.Frames(2);
    train->NotChangePos = true;
    train->Speed = 20.0f;
    // The run controller sets the train up on every physics step while it ramps.
    for (int i = 0; i < 120; ++i) {
        train->setup();
        w.Frames(1);
    }
    for (auto& car : train->Cars) EXPECT_EQ(car->Waggon->spline(), second);
    EXPECT_NEAR(train->Cars[0]->Position(), 25.0f, 1.0f);  // 190 - 5 + 40 - 200
}
