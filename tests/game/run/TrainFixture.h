// A straight track and a train of cars (body, front and back axle controllers each) for the
// train and run controller tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/run/TrainCarManager.h"
#include "game/run/TrainManager.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineControlPoint.h"
#include "kits/spline/SplineController.h"
#include "tests/support/TestWorld.h"

namespace testing_support {

// A spline through the given points (child control points in order).
inline spline::Spline* MakeTrack(TestWorld& w, const std::string& name,
                                 const std::vector<engine::Vector3>& points) {
    engine::GameObject* object = w.Create(name);
    auto* track = object->AddComponent<spline::Spline>();
    for (size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* cp = w.Create("CP" + std::to_string(i), object);
        cp->transform().SetPosition(points[i]);
        cp->AddComponent<spline::SplineControlPoint>();
    }
    return track;
}

// 2 km along +Z, a control point every 100 m.
inline spline::Spline* MakeStraightTrack(TestWorld& w) {
    std::vector<engine::Vector3> points;
    for (int i = 0; i <= 20; ++i) points.push_back({0.0f, 0.0f, i * 100.0f});
    return MakeTrack(w, "Track", points);
}

inline spline::SplineController* MakeRider(TestWorld& w, const std::string& name,
                                           engine::GameObject* parent, spline::Spline* track) {
    auto* c = w.CreateWith<spline::SplineController>(name, parent);
    c->Spline = track;
    return c;
}

// A train root with `cars` cars, set up once the spline is ready (after a frame).
inline game::TrainManager* MakeTrain(TestWorld& w, spline::Spline* track, int cars,
                                     float position) {
    engine::GameObject* root = w.Create("Train");
    auto* train = root->AddComponent<game::TrainManager>();
    train->Spline = track;
    train->Position = position;
    for (int i = 0; i < cars; ++i) {
        engine::GameObject* carObject = w.Create("Car" + std::to_string(i), root);
        auto* car = carObject->AddComponent<game::TrainCarManager>();
        car->Waggon = MakeRider(w, "Body", carObject, track);
        car->FrontAxis = MakeRider(w, "FrontAxle", carObject, track);
        car->BackAxis = MakeRider(w, "BackAxle", carObject, track);
    }
    train->setup();
    return train;
}

}  // namespace testing_support
