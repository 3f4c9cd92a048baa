// The hitscan guns Gun and GunSystem: bursts, the fire-rate gate and its resets, reloads,
// spread, damage to humanoids, effects, labels and bad set-ups; then the tracer, the gun set
// and the train's gun zones.
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/run/GameManager.h"
#include "game/weapons/Bullet.h"
#include "game/weapons/Gun.h"
#include "game/weapons/GunSelected.h"
#include "game/weapons/GunSystem.h"
#include "game/weapons/GunTrigger.h"
#include "tests/game/weapons/GunFixture.h"

using engine::Vector3;

namespace {

// Fires both hitscan guns on the range and reads the outcome from bullet counts, marks, health and
// log text. What the two classes share is checked by typed tests that run once for each; the plain
// HitscanGun tests cover single classes and the points where they differ, such as gate resets and
// labels. Waits are chosen against the fixture's 0.15 s gate, 0.1 s burst step and 1 s reload, so
// changing those values upsets the tests. The tracer, the gun set and the trigger zones are tested
// after that in small worlds of their own.
class HitscanGun : public ::testing::Test, public testing_support::GunFixture {};

// The base class depends on G, so test bodies have to reach the fixture through this->, and need
// the word template before MakeGun<TypeParam>.
template <class G>
class BothGuns : public HitscanGun {};
using GunClasses = ::testing::Types<game::Gun, game::GunSystem>;
TYPED_TEST_SUITE(BothGuns, GunClasses);

}  // namespace

TYPED_TEST(BothGuns, AHitOnAHumanoidCostsItTheDamageOnceAndLeavesAMark) {
    auto* gun = this->template MakeGun<TypeParam>();
    this->Wake(gun);
    EXPECT_EQ(gun->bulletsLeft, 30);
    EXPECT_TRUE(gun->readyToShoot);
    this->Click();
    EXPECT_EQ(this->DamageTaken(), 10);
    EXPECT_EQ(gun->bulletsLeft, 29);
    EXPECT_EQ(this->Holes(), 1);
    EXPECT_EQ(this->Flashes(), 1);
    EXPECT_TRUE(this->w.Logged("Humanoid"));
    // The mark is turned half round the vertical, whatever the surface.
    engine::GameObject* hole = nullptr;
    // The clone is found by name among the roots; the count of 1 checked above makes the match
    // unambiguous.
    for (auto* root : this->w.world().roots()) {
        if (root->name() == "Hole(Clone)") hole = root;
    }
    EXPECT_NEAR(hole->transform().eulerAngles().y, 180.0f, 1e-3f);
    EXPECT_NEAR(hole->transform().position().z, 9.5f, 1e-3f);
    // The flash is world-aligned at the muzzle, not attached to it.
    engine::GameObject* flash = nullptr;
    for (auto* root : this->w.world().roots()) {
        if (root->name() == "Flash(Clone)") flash = root;
    }
    EXPECT_EQ(flash->transform().parent(), nullptr);

    // An untagged object only logs its name and takes the mark.
    this->enemy->SetTag("Untagged");
    // Longer than the 0.15 s gate, so the next click can fire.
    this->w.Seconds(0.3);
    this->Click();
    EXPECT_EQ(this->DamageTaken(), 10);
    EXPECT_EQ(this->Holes(), 2);
}

TYPED_TEST(BothGuns, ABurstIsCutShortWhenTheMagazineRunsDry) {
    auto* gun = this->template MakeGun<TypeParam>();
    gun->bulletsPerTap = 3;
    this->Wake(gun);
    // Set after Wake, because waking the gun fills the magazine to 30.
    gun->bulletsLeft = 2;
    this->Click();
    // Long enough for the whole burst: shots at 0 and 0.1 s use up the two bullets, and the third,
    // due at 0.2 s, has none left. That makes 2 x 10 damage.
    this->w.Seconds(0.5);
    EXPECT_EQ(this->DamageTaken(), 20);
    EXPECT_EQ(gun->bulletsLeft, 0);
    // Empty stays empty: no shot, no automatic reload.
    this->Click();
    // Longer than the 1 s reload, so a reload started by the empty click would have refilled the
    // magazine by now and shown up in the count.
    this->w.Seconds(1.5);
    EXPECT_EQ(gun->bulletsLeft, 0);
    EXPECT_FALSE(gun->reloading);
}

TYPED_TEST(BothGuns, ReloadAndTriggerInOneFrameReloadAndFireNothing) {
    auto* gun = this->template MakeGun<TypeParam>();
    this->Wake(gun);
    // Below the magazine size of 30, so there is something to reload.
    gun->bulletsLeft = 10;
    touch::DesktopFeed::KeyDown(touch::KeyCode::R);
    this->Hold();
    this->w.Frames(1);
    EXPECT_TRUE(gun->reloading);
    EXPECT_EQ(this->DamageTaken(), 0);
    this->w.Seconds(0.5);  // held through the reload: nothing fires
    EXPECT_EQ(this->DamageTaken(), 0);
    // Together with the 0.5 s above this passes the 1 s reload time. The trigger is still held, so
    // the gun fires again in what is left; how many shots fit depends on the frames, hence only a
    // check for more than zero.
    this->w.Seconds(0.6);
    EXPECT_FALSE(gun->reloading);
    EXPECT_GT(this->DamageTaken(), 0);  // fires again once loaded
    this->Let();
    touch::DesktopFeed::KeyUp(touch::KeyCode::R);
}

TYPED_TEST(BothGuns, ASingleShotGunFiresOneBurstPerPress) {
    auto* gun = this->template MakeGun<TypeParam>();
    gun->allowButtonHold = false;
    gun->timeBetweenShooting = 0.5f;
    this->Wake(gun);
    this->Hold();
    // Twice the 0.5 s gate: a gun that allowed holding would have fired again by now.
    this->w.Seconds(1.0);
    EXPECT_EQ(this->DamageTaken(), 10);
    this->Let();
    this->w.Frames(1);
    // A press while the gate is shut is not remembered.
    this->Click();
    this->w.Seconds(0.1);
    this->Click();
    // Long enough for the gate to open again. Had the second press been stored, it would fire now
    // and bring the damage to 30 instead of 20.
    this->w.Seconds(1.0);
    EXPECT_EQ(this->DamageTaken(), 20);
}

TYPED_TEST(BothGuns, WithoutSpreadTheRayRunsAlongTheView) {
    auto* gun = this->template MakeGun<TypeParam>();
    // With the humanoid out of the way the ray goes on to the wall.
    this->enemy->SetActive(false);
    this->cam->transform().SetRotation(engine::math::Euler(-10.0f, 20.0f, 0.0f));
    this->Wake(gun);
    this->Click();
    const Vector3 forward = this->cam->transform().forward();
    // The camera stands at the origin, so the hit point normalized is the direction of the ray.
    // The cross product of two parallel unit vectors has length 0.
    const Vector3 toHit = glm::normalize(gun->rayHit.point);
    EXPECT_NEAR(glm::length(glm::cross(forward, toHit)), 0.0f, 1e-5f);
}

TYPED_TEST(BothGuns, SpreadGoesOnTheWorldsXAndY) {
    auto* gun = this->template MakeGun<TypeParam>();
    gun->spread = 0.1f;
    this->enemy->SetActive(false);
    this->Wake(gun);
    // Each draw has to stay within the bound, so no fixed seed is needed. Twenty shots fit in the
    // magazine of 30, and the 0.2 s wait outlasts the gate, so each click gives a new hit point.
    for (int i = 0; i < 20; ++i) {
        this->Click();
        this->w.Seconds(0.2);
        // Looking down +Z, the ray is (x, y, 1) with |x|, |y| ≤ 0.1: at 29.5 m within 2.95 m.
        EXPECT_LE(std::abs(gun->rayHit.point.x), 2.95f + 1e-3f);
        EXPECT_LE(std::abs(gun->rayHit.point.y), 2.95f + 1e-3f);
    }
}

TYPED_TEST(BothGuns, EveryShotShakesTheCameraHolder) {
    auto* gun = this->template MakeGun<TypeParam>();
    this->Wake(gun);
    this->Hold();
    // Checked after a single frame, while the 0.1 s shake is still running.
    this->w.Frames(1);
    EXPECT_NE(this->shakeObject->transform().localPosition(), Vector3(0.0f));
    // Released first, since a held trigger would start new shakes during the wait.
    this->Let();
    this->w.Seconds(0.3);
    EXPECT_EQ(this->shakeObject->transform().localPosition(), Vector3(0.0f));
}

TYPED_TEST(BothGuns, BadSetUpsReportOnceAndDoNotFire) {
    auto* noCamera = this->template MakeGun<TypeParam>("NoCamera");
    noCamera->fpsCam = nullptr;
    this->Wake(noCamera);
    this->Click();
    // The second click would add a second line if the fault were reported per shot.
    this->Click();
    EXPECT_EQ(this->DamageTaken(), 0);
    EXPECT_EQ(noCamera->bulletsLeft, 30);
    int lines = 0;
    for (const auto& line : this->w.LogTexts())
        lines += line.find("fpsCam is not set") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Each gun is switched off before the next is made. They share the mouse button and the
    // humanoid, so one left awake would add to the damage counted below.
    noCamera->gameObject().SetActive(false);

    auto* negative = this->template MakeGun<TypeParam>("Negative");
    negative->spread = -0.5f;
    this->Wake(negative);
    this->Click();
    EXPECT_EQ(this->DamageTaken(), 0);
    // The message starts with the class name, which differs between the two runs of this test.
    EXPECT_TRUE(this->w.Logged(std::string(negative->type()->name) +
                               " on \"Negative\": spread is -0.5; it cannot be negative"));
    negative->gameObject().SetActive(false);

    auto* empty = this->template MakeGun<TypeParam>("Empty");
    empty->magazineSize = 0;
    this->Wake(empty);
    this->Click();
    EXPECT_EQ(this->DamageTaken(), 0);
    EXPECT_TRUE(this->w.Logged(std::string(empty->type()->name) +
                               " on \"Empty\": magazineSize is 0; the gun cannot fire"));
    empty->gameObject().SetActive(false);

    // A missing effect is reported; the shot itself still lands.
    auto* noMark = this->template MakeGun<TypeParam>("NoMark");
    noMark->bulletHoleGraphic = nullptr;
    this->Wake(noMark);
    this->Click();
    EXPECT_EQ(this->DamageTaken(), 10);
    EXPECT_TRUE(this->w.Logged(std::string(noMark->type()->name) +
                               " on \"NoMark\": bulletHoleGraphic is not set"));
    noMark->gameObject().SetActive(false);

    // Without its label a Gun says so once and still fires; a GunSystem may go without one.
    auto* noLabel = this->template MakeGun<TypeParam>("NoLabel");
    noLabel->text = nullptr;
    this->Wake(noLabel);
    this->Click();
    // These frames would repeat the message if the label were reported on each update.
    this->w.Frames(3);
    // The total still holds the 10 from the gun without a mark, plus 10 from this one.
    EXPECT_EQ(this->DamageTaken(), 20);
    EXPECT_EQ(noLabel->bulletsLeft, 29);
    int labelLines = 0;
    for (const auto& line : this->w.LogTexts())
        labelLines += line.find("on \"NoLabel\": text is not set") != std::string::npos;
    EXPECT_EQ(labelLines, (std::is_same_v<TypeParam, game::Gun> ? 1 : 0));
}

TEST_F(HitscanGun, AnEnemyWithoutAHumanoidIsReportedNotHurt) {
    auto* gun = MakeGun<game::Gun>();
    // Only the component goes; the object keeps its tag and its collider, so the shot still hits
    // it. DamageTaken reads the destroyed humanoid and must not be used after this.
    engine::World::current().Destroy(humanoid);
    Wake(gun);
    Click();
    EXPECT_TRUE(w.Logged("Gun: \"Humanoid\" is tagged Enemy but has no ShootingAi"));
}

// Gun opens its gate at the first reset after a burst's last shot; GunSystem at every reset
// any shot left behind.
TEST_F(HitscanGun, TheGunsResetsDifferInABurst) {
    auto* gun = MakeGun<game::Gun>("Gun");
    auto* system = MakeGun<game::GunSystem>("GunSystem");
    // Both are woken before the same frame so that one click starts both bursts at the same
    // moment. The casts give the two classes the common type the list needs.
    for (auto* g :
         {static_cast<engine::Component*>(gun), static_cast<engine::Component*>(system)}) {
        g->gameObject().SetActive(true);
    }
    gun->bulletsPerTap = system->bulletsPerTap = 3;
    w.Frames(1);
    Click();  // shots at 0, 0.1, 0.2; resets 0.15 (Gun), and 0.15, 0.25, 0.35 (GunSystem)
    touch::DesktopFeed::MouseButton(0, false);
    // Stops between the second shot's reset at 0.25 s and the third's at 0.35 s, the stretch in
    // which the two classes disagree.
    w.Seconds(0.27);
    EXPECT_FALSE(gun->readyToShoot);  // its next reset is 0.15 after the third shot
    EXPECT_FALSE(gun->allowInvoke);
    EXPECT_TRUE(system->readyToShoot);  // the second shot's reset has run
    // Moves past 0.35 s, when the reset after the third shot has opened the Gun's gate too.
    w.Seconds(0.15);
    EXPECT_TRUE(gun->readyToShoot);
    EXPECT_TRUE(gun->allowInvoke);
    EXPECT_EQ(gun->bulletsLeft, 27);
    // The gate that opened early cost no extra bullets, because the trigger was already released:
    // 30 - 3 = 27 for both.
    EXPECT_EQ(system->bulletsLeft, 27);
}

TEST_F(HitscanGun, TheLabelsCountBulletsOrTriggerPulls) {
    auto* gun = MakeGun<game::Gun>();
    Wake(gun);
    gun->bulletsLeft = 7;
    // The label is rewritten during a frame, so a changed count shows only after one has run.
    w.Frames(1);
    EXPECT_EQ(label->text, "7 / 30");
    // Both guns write to the same label, so the first has to stop before the second is read.
    gun->gameObject().SetActive(false);

    auto* system = MakeGun<game::GunSystem>();
    system->bulletsPerTap = 3;
    Wake(system);
    // 30 bullets in bursts of 3 make 10 trigger pulls.
    EXPECT_EQ(label->text, "10 / 10");
    system->bulletsLeft = 8;
    w.Frames(1);
    EXPECT_EQ(label->text, "2 / 10");  // truncated
    system->text = nullptr;            // a GunSystem may go without a label
    w.Frames(1);
    system->bulletsPerTap = 0;  // no burst length: counted in bullets rather than divided by 0
    system->text = label;
    w.Frames(1);
    EXPECT_EQ(label->text, "8 / 30");
}

TEST(BulletTest, TheTracerFliesAlongTheCamerasViewThroughItsOwnTilt) {
    testing_support::TestWorld w;
    auto* cam = w.Create("fps cam");
    cam->transform().SetRotation(engine::math::Euler(0.0f, 90.0f, 0.0f));  // looking down +X
    auto* tracer = w.Create("Tracer");
    // Inactive until the speed is set. The camera has to exist before the tracer is activated, as
    // the tracer looks it up then.
    tracer->SetActive(false);
    auto* bullet = tracer->AddComponent<game::Bullet>();
    bullet->speed = 60.0f;
    tracer->SetActive(true);
    // The field was never assigned here, so the tracer found the camera itself.
    EXPECT_EQ(bullet->cam.get(), &cam->transform());
    w.Seconds(0.5);
    // 60 m/s for 0.5 s is 30 m; the margin of 0.6 m allows for 0.01 s of flight.
    EXPECT_NEAR(tracer->transform().position().x, 30.0f, 0.6f);
    EXPECT_NEAR(tracer->transform().position().z, 0.0f, 1e-3f);
    // The camera turns: the tracer's path turns with it.
    cam->transform().SetRotation(engine::math::kIdentity);
    w.Seconds(0.5);
    EXPECT_NEAR(tracer->transform().position().z, 30.0f, 0.6f);
}

TEST(BulletTest, ATracersSpreadTiltsItOnce) {
    testing_support::TestWorld w;
    // A fixed seed makes the tilt repeatable, so the check that it is above zero cannot fail by
    // chance on some runs.
    engine::Random::Seed(3);
    w.Create("fps cam");
    auto* tracer = w.Create("Tracer");
    tracer->SetActive(false);
    tracer->AddComponent<game::Bullet>()->spread = 5.0f;
    tracer->SetActive(true);
    // Read before a frame has run: the tilt is applied on activation, and the object had no
    // rotation before it.
    const engine::Quaternion tilt = tracer->transform().rotation();
    // The limit is 5 x 1.8 = 9 degrees, so the whole turn may be larger than the spread value
    // itself.
    EXPECT_LE(glm::degrees(glm::angle(tilt)), 5.0f * 1.8f);
    EXPECT_GT(glm::degrees(glm::angle(tilt)), 0.0f);
    w.Frames(5);
    EXPECT_EQ(tracer->transform().rotation(), tilt);
}

TEST(GunSelectedTest, SwitchGunShowsOneAndOutsideTheSetHidesAll) {
    testing_support::TestWorld w;
    auto* set = w.CreateWith<game::GunSelected>("Guns");
    for (int i = 0; i < 3; ++i) set->Guns.emplace_back(w.Create("Gun" + std::to_string(i)));
    set->SwitchGun(1);
    EXPECT_EQ(set->GunIndex, 1);
    EXPECT_FALSE(set->Guns[0]->activeSelf());
    EXPECT_TRUE(set->Guns[1]->activeSelf());
    EXPECT_FALSE(set->Guns[2]->activeSelf());
    // One index just below the valid 0 to 2 and one just above.
    for (int outside : {-1, 3}) {
        set->SwitchGun(outside);
        // GunIndex keeps the last valid choice even though no gun is shown, so it does not tell
        // whether one is visible.
        EXPECT_EQ(set->GunIndex, 1);
        for (auto& gun : set->Guns) EXPECT_FALSE(gun->activeSelf());
    }
}

TEST(GunTriggerTest, ZonesOfferTheirButtonToThePlayerOnly) {
    testing_support::TestWorld w;
    auto* runObject = w.Create("GamePlayManager");
    // The run stays inactive and is made the instance by hand, so only its button list takes part.
    runObject->SetActive(false);
    auto* run = runObject->AddComponent<game::GameManager>();
    for (int i = 0; i < 3; ++i)
        run->GUNBUTTON.emplace_back(w.Create("GunButton" + std::to_string(i)));
    game::GameManager::instance = run;
    // g is left at its default, which the checks below show to be button 0.
    auto* zone0 = w.CreateWith<game::GunTrigger>("Zone0");
    auto* zone2 = w.CreateWith<game::GunTrigger>("Zone2");
    zone2->g = 2;
    auto* player = w.Create("PlayerObj");
    player->SetTag("Player");
    auto* body = player->AddComponent<engine::BoxCollider>();
    auto* other = w.Create("Capsule");
    other->SetTag("Capsule");
    auto* stranger = other->AddComponent<engine::BoxCollider>();

    // The handlers are called directly, so no physics step or overlap is needed.
    zone2->OnTriggerEnter(*body);
    EXPECT_TRUE(w.Logged("2"));
    EXPECT_FALSE(run->GUNBUTTON[0]->activeSelf());
    EXPECT_FALSE(run->GUNBUTTON[1]->activeSelf());
    EXPECT_TRUE(run->GUNBUTTON[2]->activeSelf());

    zone0->OnTriggerEnter(*body);  // the other zone's button goes
    EXPECT_TRUE(run->GUNBUTTON[0]->activeSelf());
    EXPECT_FALSE(run->GUNBUTTON[2]->activeSelf());

    zone0->OnTriggerExit(*stranger);  // not the player: ignored
    EXPECT_TRUE(run->GUNBUTTON[0]->activeSelf());
    // Switched on by hand to show that leaving zone 0 does not clear the other buttons.
    run->GUNBUTTON[1]->SetActive(true);
    zone0->OnTriggerExit(*body);  // only this zone's button
    EXPECT_FALSE(run->GUNBUTTON[0]->activeSelf());
    EXPECT_TRUE(run->GUNBUTTON[1]->activeSelf());

    zone0->g = 7;  // a button the run does not have
    zone0->OnTriggerEnter(*body);
    EXPECT_TRUE(w.Logged("GunTrigger on \"Zone0\": GUNBUTTON has no entry 7 (3 entries)"));
    // The static pointer would otherwise outlast the run, which goes away with this test's world.
    game::GameManager::instance = nullptr;
}
