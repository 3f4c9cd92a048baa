// Track splines: arc-length geometry, controllers at a signed speed, control-point and end
// events, follow-ups between splines joined end to end, and junctions.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kits/spline/Spline.h"
#include "kits/spline/SplineConnection.h"
#include "kits/spline/SplineControlPoint.h"
#include "kits/spline/SplineController.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace spline;
using testing_support::TestWorld;

namespace {

// A spline object with one child control point per place, in order.
spline::Spline* MakeSpline(TestWorld& w, const std::string& name, const std::vector<Vector3>& points,
                           bool closed = false) {
    GameObject* object = w.Create(name);
    auto* s = object->AddComponent<spline::Spline>();
    s->Closed = closed;
    for (size_t i = 0; i < points.size(); ++i) {
        GameObject* cp = w.Create("CP" + std::to_string(i), object);
        cp->transform().SetPosition(points[i]);
        cp->AddComponent<SplineControlPoint>();
    }
    return s;
}

SplineController* MakeController(TestWorld& w, spline::Spline* s, float speed, float start = 0.0f) {
    auto* c = w.CreateWith<SplineController>("Rider");
    c->Spline = s;
    c->Speed = speed;
    c->InitialPosition = start;
    return c;
}

// Records every event a controller raises.
struct Recorder : Component {
    struct Seen {
        std::string kind;
        SplineControlPoint* point;
        spline::Spline* spline;
        float relative;
        SplineController* sender;
    };
    std::vector<Seen> seen;
    void OnPoint(SplineMoveEvent& e) {
        seen.push_back({"point", e.controlPoint, e.spline, e.relativePosition, e.sender});
    }
    void OnEnd(SplineMoveEvent& e) {
        seen.push_back({"end", e.controlPoint, e.spline, e.relativePosition, e.sender});
    }
};

}  // namespace

TEST(SplineCurve, IsParameterisedByArcLength) {
    // Straight: distances are plain lengths and control points sit at their chord sums.
    SplineCurve line({{0, 0, 0}, {0, 0, 100}, {0, 0, 250}}, false);
    EXPECT_NEAR(line.length(), 250.0f, 1e-2f);
    EXPECT_NEAR(line.DistanceOfControlPoint(1), 100.0f, 1e-2f);
    EXPECT_NEAR(line.PointAt(170.0f).z, 170.0f, 1e-2f);
    EXPECT_NEAR(line.TangentAt(20.0f).z, 1.0f, 1e-4f);
    EXPECT_NEAR(line.PointAt(-5.0f).z, 0.0f, 1e-4f);  // clamped
    EXPECT_NEAR(line.PointAt(900.0f).z, 250.0f, 1e-2f);

    // A bend through points on a circle of radius 100: the curve passes every point, and equal
    // distances along it are (nearly) equal chords.
    std::vector<Vector3> arc;
    for (int i = 0; i <= 6; ++i) {
        float a = i * math::kPi / 12.0f;
        arc.push_back({100.0f * std::sin(a), 0.0f, 100.0f - 100.0f * std::cos(a)});
    }
    SplineCurve bend(arc, false);
    EXPECT_NEAR(bend.length(), 100.0f * math::kPi / 2.0f, 0.5f);
    for (int i = 0; i <= 6; ++i) {
        EXPECT_LT(glm::length(bend.PointAt(bend.DistanceOfControlPoint(i)) - arc[i]), 1e-2f) << i;
    }
    auto samples = bend.Sample(10.0f);
    ASSERT_EQ(samples.size(), 17u);  // 0, 10, ..., 150 and the end at 157.08
    EXPECT_NEAR(samples.back().distance, bend.length(), 1e-4f);
    for (size_t i = 1; i + 1 < samples.size(); ++i) {
        EXPECT_NEAR(glm::length(samples[i].position - samples[i - 1].position), 10.0f, 0.05f) << i;
        EXPECT_NEAR(glm::length(samples[i].tangent), 1.0f, 1e-3f);
    }
}

TEST(SplineCurve, DegenerateInputMakesAnEmptyCurve) {
    EXPECT_TRUE(SplineCurve({}, false).empty());
    EXPECT_TRUE(SplineCurve({{1, 2, 3}, {1, 2, 3}}, false).empty());
    SplineCurve one({{1, 2, 3}}, false);
    EXPECT_EQ(one.length(), 0.0f);
    EXPECT_EQ(one.PointAt(4.0f), Vector3(1, 2, 3));
    EXPECT_TRUE(one.Sample(1.0f).empty());
}

TEST(SplineCurve, ClosedCurveWraps) {
    SplineCurve loop({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true);
    EXPECT_GT(loop.length(), 400.0f);
    EXPECT_NEAR(loop.Normalize(loop.length() + 3.0f), 3.0f, 1e-3f);
    EXPECT_NEAR(loop.Normalize(-3.0f), loop.length() - 3.0f, 1e-3f);
}

TEST(SplineController, MovesAtItsSignedSpeedAndFollowsTheTangent) {
    TestWorld w;
    auto* s = MakeSpline(w, "Track", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
    EXPECT_FALSE(s->isInitialized());
    auto* fwd = MakeController(w, s, 10.0f, 50.0f);
    auto* back = MakeController(w, s, -10.0f, 50.0f);
    EXPECT_FALSE(fwd->isPlaying());
    w.Frames(1);  // the spline builds and the controllers start from their initial position
    EXPECT_TRUE(s->isInitialized());
    EXPECT_TRUE(fwd->isPlaying());
    w.Frames(60);
    EXPECT_NEAR(fwd->absolutePosition(), 60.0f, 0.2f);
    EXPECT_NEAR(back->absolutePosition(), 40.0f, 0.2f);
    EXPECT_NEAR(fwd->transform().position().z, fwd->absolutePosition(), 0.01f);
    EXPECT_NEAR(fwd->relativePosition(), fwd->absolutePosition() / 200.0f, 1e-4f);
    // Facing the spline's forward direction whichever way it runs.
    EXPECT_NEAR(back->transform().forward().z, 1.0f, 1e-3f);

    // Warp moves by a signed distance and keeps the speed; setting a position places it.
    float before = fwd->absolutePosition();
    fwd->Warp(-15.0f);
    EXPECT_NEAR(fwd->absolutePosition(), before - 15.0f, 1e-4f);
    EXPECT_EQ(fwd->speed(), 10.0f);
    fwd->SetRelativePosition(0.25f);
    EXPECT_NEAR(fwd->absolutePosition(), 50.0f, 1e-3f);
    EXPECT_NEAR(fwd->transform().position().z, 50.0f, 1e-2f);
}

// A standing controller leaves its object alone only while nothing moved it: whatever moved
// the object, what it hangs from or the curve, the next update puts it back on the spline.
TEST(SplineController, AStandingObjectIsPutBackOnTheSplineWhateverMovedIt) {
    struct Case {
        const char* what;
        void (*change)(Transform& rider, Transform& carrier, spline::Spline& track);
        Vector3 expected;
    };
    const Case cases[] = {
        {"the object moved by other code",
         [](Transform& rider, Transform&, spline::Spline&) {
             rider.SetPosition({5, 1, 2});
         },
         {0, 0, 50}},
        {"the object turned by other code",
         [](Transform& rider, Transform&, spline::Spline&) {
             rider.SetRotation(math::Euler({0, 90, 0}));
         },
         {0, 0, 50}},
        {"what it hangs from moved",
         [](Transform&, Transform& carrier, spline::Spline&) {
             carrier.SetPosition({3, 0, 0});
         },
         {0, 0, 50}},
        {"the curve built again through moved points",
         [](Transform&, Transform&, spline::Spline& track) {
             for (Transform* point : track.transform().children()) {
                 point->SetPosition(point->position() + Vector3(7, 0, 0));
             }
             track.Refresh();
         },
         {7, 0, 50}},
    };
    for (const Case& k : cases) {
        TestWorld w;
        auto* s = MakeSpline(w, "Track", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
        GameObject* carrier = w.Create("Carrier");
        auto* rider = w.CreateWith<SplineController>("Rider", carrier);
        rider->Spline = s;
        rider->InitialPosition = 50.0f;
        // Standing (speed 0); its pose is not read before the change, so that a change made
        // while the pose was not worked out is seen too.
        w.Frames(3);
        k.change(rider->transform(), carrier->transform(), *s);
        w.Frames(1);
        Vector3 p = rider->transform().position();
        EXPECT_NEAR(p.x, k.expected.x, 1e-3f) << k.what;
        EXPECT_NEAR(p.y, k.expected.y, 1e-3f) << k.what;
        EXPECT_NEAR(p.z, k.expected.z, 1e-3f) << k.what;
        EXPECT_NEAR(rider->transform().forward().z, 1.0f, 1e-4f) << k.what;
    }
}

TEST(SplineController, RaisesControlPointsInOrderThenTheEnd) {
    TestWorld w;
    auto* s = MakeSpline(w, "Track", {{0, 0, 0}, {0, 0, 10}, {0, 0, 20}, {0, 0, 30}});
    auto* c = MakeController(w, s, 30.0f, 5.0f);
    auto* rec = w.CreateWith<Recorder>("Recorder");
    c->OnControlPointReached.AddListener(rec, &Recorder::OnPoint);
    c->OnEndReached.AddListener(rec, &Recorder::OnEnd);
    w.Frames(60);
    ASSERT_EQ(rec->seen.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rec->seen[i].kind, "point");
        EXPECT_EQ(rec->seen[i].point, s->ControlPoint(i + 1));
        EXPECT_EQ(rec->seen[i].spline, s);
        EXPECT_EQ(rec->seen[i].sender, c);
        EXPECT_NEAR(rec->seen[i].relative, (i + 1) / 3.0f, 1e-3f);
    }
    EXPECT_EQ(rec->seen[3].kind, "end");
    EXPECT_EQ(rec->seen[3].point, s->ControlPoint(3));
    // Without a follow-up it waits at the end, still playing, and raises the end only once.
    EXPECT_NEAR(c->absolutePosition(), 30.0f, 1e-3f);
    EXPECT_TRUE(c->isPlaying());
}

TEST(SplineController, ListenersAreAddedOnce) {
    TestWorld w;
    auto* s = MakeSpline(w, "Track", {{0, 0, 0}, {0, 0, 10}});
    auto* c = MakeController(w, s, 1.0f);
    auto* rec = w.CreateWith<Recorder>("Recorder");
    for (int i = 0; i < 5; ++i) {
        c->OnControlPointReached.AddListener(rec, &Recorder::OnPoint);
        c->OnEndReached.AddListener(&SplineController::UseFollowUp);
    }
    c->OnControlPointReached.AddListener(rec, &Recorder::OnEnd);  // another method counts
    EXPECT_EQ(c->OnControlPointReached.listenerCount(), 2);
    EXPECT_EQ(c->OnEndReached.listenerCount(), 1);
    EXPECT_TRUE(c->OnEndReached.HasListener(&SplineController::UseFollowUp));
}

TEST(SplineController, EndReachedFollowsUpOntoTheNextSplineKeepingTheRest) {
    TestWorld w;
    auto* a = MakeSpline(w, "A", {{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
    auto* b = MakeSpline(w, "B", {{0, 0, 100}, {50, 0, 150}, {100, 0, 200}});
    w.Frames(1);
    a->ControlPoint(2)->FollowUp = b->ControlPoint(0);
    b->ControlPoint(0)->FollowUp = a->ControlPoint(2);
    auto* c = MakeController(w, a, 0.0f, 99.0f);
    c->OnEndReached.AddListener(&SplineController::UseFollowUp);
    w.Frames(1);
    c->SetSpeed(60.0f);  // one 1/60 s frame: 1 unit to A's end, 0 beyond
    w.Frames(3);
    EXPECT_EQ(c->spline(), b);
    EXPECT_NEAR(c->absolutePosition(), 2.0f, 1e-3f);
    EXPECT_GT(c->speed(), 0.0f);
    // And back again: running backwards off B's start lands on A's end, still backwards.
    c->SetSpeed(-60.0f);
    w.Frames(4);
    EXPECT_EQ(c->spline(), a);
    EXPECT_NEAR(c->absolutePosition(), 98.0f, 1e-3f);
    EXPECT_LT(c->speed(), 0.0f);
}

TEST(SplineController, FollowAtAJunctionTakesTheBranch) {
    TestWorld w;
    auto* main = MakeSpline(w, "Main", {{0, 0, 0}, {0, 0, 100}, {0, 0, 200}});
    auto* branch = MakeSpline(w, "Branch", {{0, 0, 100}, {30, 0, 180}, {80, 0, 250}});
    w.Frames(1);
    GameObject* joint = w.Create("Joint");
    auto* connection = joint->AddComponent<SplineConnection>();
    connection->ControlPoints = {main->ControlPoint(1), branch->ControlPoint(0)};
    connection->Awake();  // re-run: the list was filled after creation
    main->ControlPoint(1)->Junction = true;
    EXPECT_EQ(main->ControlPoint(1)->OtherConnectedPoints(),
              std::vector<SplineControlPoint*>{branch->ControlPoint(0)});
    EXPECT_TRUE(branch->ControlPoint(0)->OtherConnectedPoints().front() == main->ControlPoint(1));
    EXPECT_TRUE(main->ControlPoint(0)->OtherConnectedPoints().empty());

    SplineMoveEvent e{nullptr, main, main->ControlPoint(1), 0.5f, 1};
    ASSERT_TRUE(e.Follow(e.controlPoint->OtherConnectedPoints().front()));
    EXPECT_EQ(e.spline, branch);
    EXPECT_EQ(e.relativePosition, 0.0f);
    EXPECT_EQ(e.direction, 1);
    SplineMoveEvent back{nullptr, branch, branch->ControlPoint(2), 1.0f, 1};
    ASSERT_TRUE(back.Follow(branch->ControlPoint(2)));
    EXPECT_EQ(back.direction, -1);  // arriving at a spline's last point heads backwards
    EXPECT_FALSE(back.Follow(nullptr));
}

TEST(SplineController, ClosedSplineLaps) {
    TestWorld w;
    auto* loop = MakeSpline(w, "Loop", {{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {0, 0, 100}}, true);
    auto* c = MakeController(w, loop, 120.0f);
    auto* rec = w.CreateWith<Recorder>("Recorder");
    c->OnControlPointReached.AddListener(rec, &Recorder::OnPoint);
    w.Frames(1);
    float length = loop->length();
    w.Seconds(length / 120.0f + 0.5f);
    EXPECT_NEAR(c->absolutePosition(), 60.0f, 3.0f);  // half a second into the second lap
    ASSERT_GE(rec->seen.size(), 4u);
    EXPECT_EQ(rec->seen[3].point, loop->ControlPoint(0));  // the lap passes the first point
}

TEST(SplineController, PassesEveryPointOnceAfterWarpsAndTurns) {
    TestWorld w;
    std::vector<Vector3> points;
    for (int i = 0; i <= 10; ++i) points.push_back({0.0f, 0.0f, i * 10.0f});
    auto* s = MakeSpline(w, "Track", points);
    auto* c = MakeController(w, s, 60.0f, 5.0f);  // a unit a frame
    auto* rec = w.CreateWith<Recorder>("Recorder");
    c->OnControlPointReached.AddListener(rec, &Recorder::OnPoint);
    auto passed = [&] {
        std::vector<int> indices;
        for (const auto& seen : rec->seen) {
            for (int i = 0; i < s->controlPointCount(); ++i) {
                if (seen.point == s->ControlPoint(i)) indices.push_back(i);
            }
        }
        rec->seen.clear();
        return indices;
    };
    w.Frames(12);
    EXPECT_EQ(passed(), (std::vector<int>{1}));
    c->Warp(30.0f);  // jumps over 2..4 without events
    w.Frames(8);
    EXPECT_EQ(passed(), (std::vector<int>{5}));
    c->Speed = -60.0f;
    w.Frames(17);
    EXPECT_EQ(passed(), (std::vector<int>{5, 4}));
    c->SetAbsolutePosition(95.0f);
    c->Speed = 60.0f;
    w.Frames(3);
    EXPECT_EQ(passed(), (std::vector<int>{}));
    w.Frames(3);
    EXPECT_EQ(passed(), (std::vector<int>{10}));
}
