// Mission guidance and the trigger zones around the player: the screen-edge marker and its
// distance label, the billboard, the enemy alert, the tutorial hints, the zone that halts a
// monster and the one-shot player detector.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/graphics/Camera.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "game/run/MissionWaypoint.h"
#include "game/run/PlayerDetect.h"
#include "game/run/UILookAt.h"
#include "game/run/ZoneTrigger.h"
#include "game/run/testii.h"
#include "game/run/tutorial.h"
#include "tests/game/run/RunFixture.h"

using namespace engine;
using namespace testing_support;

namespace {

// A camera at the origin looking along +Z with the marker on it, and the marker's image and
// label on a canvas.
struct Marker {
    // Sets up the whole guide around one view object that carries both the camera and the
    // waypoint, so distances are measured from the origin until a test moves the view. The goal is
    // created last because the waypoint keeps a pointer to its transform.
    explicit Marker(TestWorld& w) {
        view = w.Create("View");
        view->SetTag("MainCamera");
        view->AddComponent<Camera>();
        GameObject* canvas = w.Create("GuideCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* marker = w.Create("Marker", canvas);
        auto* rect = marker->AddComponent<RectTransform>();
        // Both anchors sit on one corner, so sizeDelta is the marker's full size and does not
        // stretch with the canvas. Its halves, 20 across and 30 up, are the margins the edge
        // checks use.
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->sizeDelta = {40.0f, 60.0f};
        image = marker->AddComponent<Image>();
        label = w.CreateWith<Text>("Meter", marker);
        waypoint = view->AddComponent<game::MissionWaypoint>();
        waypoint->img = image;
        waypoint->meter = label;
        goal = w.Create("Goal");
        waypoint->target = &goal->transform();
    }
    // Returns the centre of the marker, not a corner, so it can be compared directly with a
    // projected screen point.
    Vector2 placed() const {
        Rect r = image->GetComponent<RectTransform>()->rect();
        return r.center();
    }

    GameObject* view = nullptr;
    GameObject* goal = nullptr;
    Image* image = nullptr;
    Text* label = nullptr;
    game::MissionWaypoint* waypoint = nullptr;
};

// A kinematic body that the test moves by hand, carrying a ball collider.
GameObject* Mover(TestWorld& w, const std::string& name, const std::string& tag, Vector3 at) {
    GameObject* object = w.Create(name);
    object->SetTag(tag);
    object->transform().SetPosition(at);
    // Kinematic keeps gravity and collisions from shifting the body, so it stays where SetPosition
    // put it between frames.
    object->AddComponent<Rigidbody>()->isKinematic = true;
    object->AddComponent<SphereCollider>();
    return object;
}

// The zone has no rigidbody of its own; the bodies from Mover bring the one a trigger pair needs.
// The caller adds the behaviour under test to the returned object.
GameObject* TriggerBox(TestWorld& w, const std::string& name, Vector3 at, Vector3 size) {
    GameObject* zone = w.Create(name);
    zone->transform().SetPosition(at);
    auto* box = zone->AddComponent<BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    return zone;
}

}  // namespace

TEST(MissionWaypoint, FollowsTheTargetAndKeepsToTheScreen) {
    TestWorld w;
    Marker m(w);
    // The distance is sqrt(9 + 1 + 156.25), about 12.89, so rounding would print 13m and only
    // truncation gives 12m.
    m.goal->transform().SetPosition({3.0f, 1.0f, 12.5f});
    w.Frames(1);
    EXPECT_EQ(game::MissionWaypoint::instance.get(), m.waypoint);
    Vector3 expected = Camera::main()->WorldToScreenPoint({3.0f, 1.0f, 12.5f});
    EXPECT_NEAR(m.placed().x, expected.x, 0.5f);
    EXPECT_NEAR(m.placed().y, expected.y, 0.5f);
    EXPECT_EQ(m.label->text, "12m");  // 12.9 units away, truncated, no space

    // Far off to the side and above: held inside the screen by half the marker's size.
    m.goal->transform().SetPosition({500.0f, 500.0f, 1.0f});
    w.Frames(1);
    EXPECT_FLOAT_EQ(m.placed().x, Screen::width() - 20.0f);
    EXPECT_FLOAT_EQ(m.placed().y, Screen::height() - 30.0f);
}

TEST(MissionWaypoint, ATargetBehindSticksToTheEdgeAwayFromItsProjection) {
    TestWorld w;
    Marker m(w);
    const float minX = 20.0f, maxX = Screen::width() - 20.0f;
    for (float x : {-6.0f, 6.0f}) {
        SCOPED_TRACE(x);
        Vector3 behind{x, 0.0f, -30.0f};
        m.goal->transform().SetPosition(behind);
        w.Frames(1);
        // The expectation starts from the side where the camera projects the point, not from the
        // sign of x. A projection in the left half must put the marker on the right edge, and the
        // other way round.
        float projected = Camera::main()->WorldToScreenPoint(behind).x;
        EXPECT_FLOAT_EQ(m.placed().x, projected < Screen::width() / 2 ? maxX : minX);
    }
}

TEST(MissionWaypoint, WithoutATargetTheMarkerStaysAndTheLabelKeepsItsText) {
    TestWorld w;
    Marker m(w);
    m.goal->transform().SetPosition({0.0f, 0.0f, 40.0f});
    w.Frames(1);
    const Vector2 before = m.placed();
    m.waypoint->target = nullptr;
    // With the target gone, the view moves 50 sideways. A label still being updated would read
    // 64m, from sqrt(2500 + 1600), so the old 40m shows that nothing was recomputed.
    m.view->transform().SetPosition({50.0f, 0.0f, 0.0f});
    w.Frames(2);
    EXPECT_EQ(m.placed(), before);
    EXPECT_EQ(m.label->text, "40m");
}

TEST(UILookAt, FacesTheWayTheCameraLooks) {
    TestWorld w;
    GameObject* view = w.Create("BillboardView");
    view->AddComponent<Camera>();
    view->transform().SetEulerAngles({20.0f, 130.0f, 0.0f});
    GameObject* sign = w.Create("Sign");
    sign->transform().SetPosition({5.0f, 2.0f, 9.0f});
    sign->AddComponent<game::UILookAt>();
    w.Frames(1);
    // The dot product of two unit vectors is 1 only when they point the same way. Checking forward
    // and up together also rules out a roll, and shows that the sign copies the camera's
    // orientation instead of turning towards its position.
    EXPECT_NEAR(glm::dot(sign->transform().forward(), view->transform().forward()), 1.0f, 1e-4f);
    EXPECT_NEAR(glm::dot(sign->transform().up(), view->transform().up()), 1.0f, 1e-4f);
}

TEST(ZoneTrigger, MonstersRaiseTheAlertEveryTimeThePlayerOnce) {
    RunFixture run;
    GameObject* banner = run.w.Create("alert");
    banner->SetActive(false);
    run.gm->alert = banner;
    GameObject* zoneObject =
        TriggerBox(run.w, "AlertZone", {0.0f, 0.0f, 0.0f}, {10.0f, 6.0f, 10.0f});
    auto* zone = zoneObject->AddComponent<game::ZoneTrigger>();
    zone->sightRange = 8.0f;
    zone->whatIsPlayer = LayerMask(1 << LayerMask::NameToLayer("Player"));
    GameObject* first = Mover(run.w, "Monster1", "enemy", {0.0f, 0.0f, -40.0f});
    GameObject* second = Mover(run.w, "Monster2", "enemy", {0.0f, 0.0f, -60.0f});
    run.w.Frames(2);
    EXPECT_FALSE(banner->activeSelf());

    first->transform().SetPosition({0.0f, 0.0f, 2.0f});
    run.w.Seconds(2.0);
    EXPECT_TRUE(banner->activeSelf());
    second->transform().SetPosition({0.0f, 0.0f, -2.0f});
    // The first monster's 5 s have run for 4.9 s here, so the banner must still show. The second
    // entry, at 2 s, does not extend that time; its own hide falls due at about 7 s.
    run.w.Seconds(2.9);
    EXPECT_TRUE(banner->activeSelf());
    run.w.Seconds(0.2);  // 5 s after the first monster came in
    EXPECT_FALSE(banner->activeSelf());
    run.w.Seconds(2.5);  // the second one's hide finds it hidden already
    EXPECT_FALSE(banner->activeSelf());
    // The monster has to leave, with frames run in between, before coming back counts as a new
    // entry.
    first->transform().SetPosition({0.0f, 0.0f, -40.0f});
    run.w.Frames(3);
    first->transform().SetPosition({0.0f, 0.0f, 1.0f});  // a later entry shows it again
    run.w.Frames(3);
    EXPECT_TRUE(banner->activeSelf());
    run.w.Seconds(5.1);
    // Three monster entries have not set this flag; it turns true below, when the player is
    // sighted.
    EXPECT_FALSE(zone->Ispanel);

    GameObject* player = Mover(run.w, "Walker", "Player", {0.0f, 0.0f, 30.0f});
    // The sight mask selects by layer, while Mover sets only the tag, so the player needs both.
    player->SetLayer(LayerMask::NameToLayer("Player"));
    run.w.Frames(2);
    EXPECT_FALSE(zone->playerInSightRange);
    // At 7 the player's centre is within the sight range of 8 but beyond the box, which ends at 5,
    // so this exercises the range and not the trigger volume.
    player->transform().SetPosition({0.0f, 0.0f, 7.0f});
    run.w.Frames(2);
    EXPECT_TRUE(zone->playerInSightRange);
    EXPECT_TRUE(zone->Ispanel);
    EXPECT_TRUE(banner->activeSelf());
    run.w.Seconds(5.1);
    EXPECT_FALSE(banner->activeSelf());  // the player stays near, but raises it only once
}

TEST(TutorialZones, ThrottleHintsWhileThePlayerIsInTheZone) {
    RunFixture run;
    run.gm->t1 = run.w.Create("t1");
    // The sliders start hidden and t1 starts shown, the reverse of what entering the zone should
    // leave, so both checks can fail.
    run.gm->TrainSliders->SetActive(false);
    TriggerBox(run.w, "TutorialZone", {0.0f, 0.0f, 0.0f}, {10.0f, 6.0f, 10.0f})
        ->AddComponent<game::tutorial>();
    GameObject* player = Mover(run.w, "Learner", "Player", {0.0f, 0.0f, -30.0f});
    run.w.Frames(2);
    player->transform().SetPosition({0.0f, 0.0f, 0.0f});
    run.w.Frames(2);
    EXPECT_TRUE(run.w.Logged("PLAYER"));
    EXPECT_FALSE(run.gm->t1->activeSelf());
    EXPECT_TRUE(run.gm->TrainSliders->activeSelf());
    player->transform().SetPosition({0.0f, 0.0f, 30.0f});
    run.w.Frames(2);
    EXPECT_FALSE(run.gm->TrainSliders->activeSelf());
}

TEST(TutorialZones, AHaltingZoneStopsTheMonsterAndADetectorFiresOnce) {
    RunFixture run;
    TriggerBox(run.w, "HaltZone", {0.0f, 0.0f, 0.0f}, {10.0f, 6.0f, 10.0f})
        ->AddComponent<game::testii>();
    GameObject* walker = run.w.Create("MonsterWalker");
    // The agent is on the parent while the collider and animator are on the child, so the zone has
    // to get from the body it touches to the agent above it.
    auto* agent = walker->AddComponent<NavMeshAgent>();
    agent->speed = 7.0f;
    GameObject* monster = Mover(run.w, "MonsterBody", "enemy", {0.0f, 0.0f, -30.0f});
    monster->transform().SetParent(&walker->transform());
    auto* animator = monster->AddComponent<Animator>();
    animator->states = {{"Run"}, {"Idle"}};
    run.w.Frames(2);
    monster->transform().SetPosition({0.0f, 0.0f, 0.0f});
    run.w.Frames(2);
    EXPECT_FLOAT_EQ(agent->speed, 0.0f);
    EXPECT_EQ(animator->state(), "Idle");

    // Placed at x = 20, well clear of the halting zone that ends at x = 5, so the capsule's path
    // along z meets only the detector.
    GameObject* detector = TriggerBox(run.w, "Detector", {20.0f, 0.0f, 0.0f}, {4.0f, 4.0f, 4.0f});
    detector->AddComponent<game::PlayerDetect>();
    GameObject* capsule = Mover(run.w, "PlayerCapsule", "Capsule", {20.0f, 0.0f, 30.0f});
    run.w.Frames(2);
    capsule->transform().SetPosition({20.0f, 0.0f, 0.0f});
    run.w.Frames(2);
    EXPECT_TRUE(run.w.Logged("Player Detect"));
    // Firing once is checked through the detector switching its own object off, not through a
    // second entry.
    EXPECT_FALSE(detector->activeSelf());
}
