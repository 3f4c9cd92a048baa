// The player's remembered probes against the live ray: whatever changes around a probe that
// stood still (a wall moved, resized, relayered, turned off, made a trigger, created or
// destroyed, by a component before the probe or between frames), every frame's answer is the
// one a fresh ray test gives.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/player/RepeatedRay.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

constexpr int kWallLayer = 9;
constexpr int kOtherLayer = 12;

// Runs the change its test gives it in its Update of one frame (it updates before the probe).
class ProbeTestChanger : public Component {
public:
    void Update() override {
        if (++frame == when && change) change();
    }
    int frame = 0;
    int when = -1;
    std::function<void()> change;
};
IRONWAY_COMPONENT(ProbeTestChanger) {}

// Casts the remembered ray and a fresh one from its object every frame, and counts the frames
// where they differ.
class ProbeTestCaster : public Component {
public:
    void Update() override {
        RaycastHit remembered = marker, fresh = marker;
        bool a = ray.Cast(world(), transform().position(), transform().right(), remembered, 1.0f,
                          1 << kWallLayer, triggers);
        bool b = Physics::Raycast(transform().position(), transform().right(), fresh, 1.0f,
                                  1 << kWallLayer, triggers);
        if (frames > 0 && (b != lastHit || fresh.distance != lastDistance)) ++answerChanges;
        ++frames;
        lastHit = b;
        lastDistance = fresh.distance;
        if (a != b || remembered.collider != fresh.collider ||
            remembered.distance != fresh.distance || remembered.point != fresh.point ||
            remembered.normal != fresh.normal) {
            ++mismatches;
        }
    }
    game::RepeatedRay ray;
    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal;
    RaycastHit marker{Vector3(7.0f), Vector3(7.0f), 7.0f, nullptr};  // left as is on a miss
    int frames = 0;
    int answerChanges = 0;  // frames whose fresh answer differs from the frame before's
    int mismatches = 0;
    bool lastHit = false;
    float lastDistance = 0.0f;
};
IRONWAY_COMPONENT(ProbeTestCaster) {}

struct Course {
    testing_support::TestWorld w;
    GameObject* wall = nullptr;
    BoxCollider* box = nullptr;
    ProbeTestChanger* changer = nullptr;
    ProbeTestCaster* caster = nullptr;

    // A wall 0.6 to the probe's right (`near`) or 3 m away; the probe at the origin.
    Course(double frameTime, bool near) : w(frameTime) {
        changer = w.CreateWith<ProbeTestChanger>("Changer");
        wall = w.Create("Wall");
        wall->SetLayer(kWallLayer);
        wall->transform().SetPosition({near ? 0.8f : 3.0f, 0.0f, 0.0f});
        box = wall->AddComponent<BoxCollider>();
        box->SetSize({0.4f, 2.0f, 2.0f});
        caster = w.CreateWith<ProbeTestCaster>("Probe");
    }
};

struct Change {
    std::string what;
    bool startsNear;
    std::function<void(Course&)> apply;
};

const Change kChanges[] = {
    {"wall moved into the ray", false,
     [](Course& c) {
         c.wall->transform().SetPosition({0.8f, 0.0f, 0.0f});
     }},
    {"wall moved out of the ray", true,
     [](Course& c) {
         c.wall->transform().SetPosition({0.8f, 5.0f, 0.0f});
     }},
    {"wall moved along the ray", true,
     [](Course& c) {
         c.wall->transform().SetPosition({0.5f, 0.0f, 0.0f});
     }},
    {"wall turned across the ray", true,
     [](Course& c) {
         c.wall->transform().SetEulerAngles({0.0f, 40.0f, 0.0f});
     }},
    {"wall grown to reach the ray", false,
     [](Course& c) {
         c.box->SetSize({4.6f, 2.0f, 2.0f});
         c.box->FieldsChanged();
     }},
    {"wall shrunk away from the ray", true,
     [](Course& c) {
         c.box->SetSize({0.1f, 0.2f, 0.2f});
         c.box->FieldsChanged();
     }},
    {"wall put on another layer", true, [](Course& c) { c.wall->SetLayer(kOtherLayer); }},
    {"collider turned off", true, [](Course& c) { c.box->SetEnabled(false); }},
    {"wall deactivated", true, [](Course& c) { c.wall->SetActive(false); }},
    {"wall made a trigger", true,
     [](Course& c) {
         c.box->SetIsTrigger(true);
         c.box->FieldsChanged();
     }},
    {"wall destroyed", true, [](Course& c) { Destroy(c.wall); }},
    {"new wall made in the ray", false,
     [](Course& c) {
         GameObject* other = c.w.Create("Other");
         other->SetLayer(kWallLayer);
         other->transform().SetPosition({0.7f, 0.0f, 0.0f});
         other->AddComponent<BoxCollider>()->SetSize({0.2f, 1.0f, 1.0f});
     }},
    {"probe moved", true,
     [](Course& c) {
         c.caster->transform().SetPosition({0.0f, 0.0f, 1.5f});
     }},
    {"probe turned", true,
     [](Course& c) {
         c.caster->transform().SetEulerAngles({0.0f, 180.0f, 0.0f});
     }},
};

}  // namespace

TEST(RepeatedRay, AnswersAsAFreshRayThroughEveryChangeAround) {
    // One step a frame, and frames shorter than a step (some frames step, some do not).
    for (double frameTime : {0.02, 1.0 / 60.0}) {
        for (bool byComponent : {false, true}) {
            for (const Change& change : kChanges) {
                SCOPED_TRACE(change.what +
                             (byComponent ? ", before the probe" : ", between frames") +
                             " at frame time " + std::to_string(frameTime));
                Course c(frameTime, change.startsNear);
                c.caster->triggers = QueryTriggerInteraction::Ignore;
                c.w.Frames(5);
                if (byComponent) {
                    c.changer->when = c.changer->frame + 1;
                    c.changer->change = [&] { change.apply(c); };
                } else {
                    change.apply(c);
                }
                c.w.Frames(6);
                EXPECT_GT(c.caster->answerChanges, 0) << "the change should change the answer";
                EXPECT_EQ(c.caster->mismatches, 0);
            }
        }
    }
}

TEST(RepeatedRay, TriggersFollowTheQueryAndTheGlobalSetting) {
    for (QueryTriggerInteraction triggers :
         {QueryTriggerInteraction::Collide, QueryTriggerInteraction::Ignore,
          QueryTriggerInteraction::UseGlobal}) {
        SCOPED_TRACE(static_cast<int>(triggers));
        Course c(0.02, true);
        c.box->SetIsTrigger(true);
        c.caster->triggers = triggers;
        c.w.Frames(4);
        // The global setting turned over while everything stands still.
        Physics::SetQueriesHitTriggers(false);
        c.w.Frames(3);
        Physics::SetQueriesHitTriggers(true);
        c.w.Frames(3);
        EXPECT_EQ(c.caster->mismatches, 0);
        EXPECT_EQ(c.caster->answerChanges, triggers == QueryTriggerInteraction::UseGlobal ? 2 : 0);
    }
}
