// The projectile guns: where they aim, the burst and its recoil, the magazine and its
// read-out, the slider setters, and the twin gun's differences.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/weapons/CustomProjectiles.h"
#include "game/weapons/ProjectileGun.h"
#include "game/weapons/ProjectileGunTutorial.h"
#include "tests/game/weapons/ProjectileTestRig.h"

using namespace engine;
using game::CustomProjectiles;
using game::ProjectileGun;
using game::ProjectileGunTutorial;
using weapon_tests::ProjectileTestRig;

namespace {

// A gun held at the camera with a muzzle below and right of the view, firing gravity-free
// balls, so a projectile's velocity shows the shot direction.
template <class Gun>
struct GunRange : ProjectileTestRig {
    // The gun is wired by hand, so a test can change a field before it fires without touching a
    // scene. The step is the rig's 0.02 s per frame, which the timings in the tests build on.
    GunRange() {
        camera = Camera();
        player = PlayerBody();
        // Without gravity and without exploding on touch, a ball keeps its launch velocity while
        // it flies free, so ShotDirection can still read the aim some frames after the shot.
        ball = Template<CustomProjectiles>("Ball", [](CustomProjectiles& p) {
            p.useGravity = false;
            p.explodeOnTouch = false;
        });
        GameObject* flashTemplate = w.world().CreateTemplate("Flash");
        GameObject* holder = w.Create("Gun");
        muzzle = w.Create("AttackPoint", holder);
        // The muzzle sits off the view axis on purpose: a gun that fired along the camera's
        // forward, and not from the muzzle towards the target, would then miss the expected
        // direction measurably.
        muzzle->transform().SetPosition({0.5f, -0.3f, 0.5f});
        gun = holder->AddComponent<Gun>();
        gun->bullet = &ball->gameObject();
        gun->fpsCam = camera;
        gun->attackPoint = &muzzle->transform();
        gun->muzzleFlash = flashTemplate;
        gun->playerRb = player;
        gun->shootForce = 20.0f;
        gun->timeBetweenShooting = 1.0f;
        gun->timeBetweenShots = 0.1f;
        gun->reloadTime = 0.5f;
        gun->magazineSize = 30;
        gun->bulletsPerTap = 1;
        gun->recoilForce = 10.0f;
        // This frame has to come after the fields are set. The ProjectileGun tests expect 30
        // bullets without setting bulletsLeft themselves; the tutorial gun fills earlier, so its
        // test sets the count by hand.
        w.Frames(1);
    }
    // One trigger pull costs two frames, 0.04 s. The second frame lets the gun see the key
    // released, so that the next call is a fresh press and not a held trigger.
    void Fire() {
        KeyDown(touch::KeyCode::Mouse0);
        w.Frames(1);
        KeyUp(touch::KeyCode::Mouse0);
        w.Frames(1);
    }
    // Gives the shots in the order of the world's root list; the spread test relies on the newest
    // being last. Copies already marked destroyed are left out, since they can still stand in that
    // list.
    std::vector<GameObject*> Shots() {
        std::vector<GameObject*> shots;
        for (GameObject* root : w.world().roots())
            if (root->name() == "Ball(Clone)" && !root->destroyed()) shots.push_back(root);
        return shots;
    }
    // With too few shots, at() throws and the test fails, where [] would read past the end.
    // Normalising drops the speed, so only the aim is compared.
    Vector3 ShotDirection(size_t i = 0) {
        std::vector<GameObject*> shots = Shots();
        return math::Normalized(shots.at(i)->GetComponent<Rigidbody>()->velocity());
    }

    // The type is qualified because the rig's Camera() method hides the plain name inside this
    // struct.
    engine::Camera* camera = nullptr;
    Rigidbody* player = nullptr;
    CustomProjectiles* ball = nullptr;
    GameObject* muzzle = nullptr;
    Gun* gun = nullptr;
};

}  // namespace

TEST(ProjectileGun, AimsAtWhatTheViewCentreHitsOrSeventyFiveUnitsIntoTheSky) {
    for (bool wall : {false, true}) {
        SCOPED_TRACE(wall ? "wall ahead" : "open sky");
        GunRange<ProjectileGun> range;
        // The box is 1 thick and centred at z 20.5, so its near face lies at z 20, the point the
        // aim is expected to meet.
        if (wall) range.Box("Wall", "Untagged", {0, 0, 20.5f}, {40, 40, 1});
        range.Fire();
        ASSERT_EQ(range.Shots().size(), 1u);
        Ray view = range.camera->ViewportPointToRay({0.5f, 0.5f, 0});
        Vector3 target = wall ? Vector3(0, 0, 20) : view.GetPoint(75.0f);
        Vector3 expected = math::Normalized(target - range.muzzle->transform().position());
        // 0.99999 allows about 0.26 degrees. A shot straight along +Z would be about 0.45 degrees
        // off for the sky target and 1.7 degrees off for the wall, so both cases tell the two aims
        // apart.
        EXPECT_GT(glm::dot(range.ShotDirection(), expected), 0.99999f);
        Vector3 forward = range.Shots()[0]->transform().forward();
        EXPECT_GT(glm::dot(forward, expected), 0.9999f) << "the projectile faces its flight";
    }
}

// The offset is added while the aim still has its full length of about 75. Added to a direction of
// length 1, a sideways offset of 1 would turn the shot by 45 degrees.
TEST(ProjectileGun, SpreadIsAddedToTheUnnormalisedAimSoFarTargetsScatterLess) {
    GunRange<ProjectileGun> range;
    range.gun->spread = 1.0f;
    // With no wait between pulls, each of the ten Fire calls below gets its shot.
    range.gun->timeBetweenShooting = 0.0f;
    // A fixed seed makes the scatter, and so both bounds below, repeatable.
    Random::Seed(7);
    float worst = 1.0f;
    for (int i = 0; i < 10; ++i) {
        range.Fire();
        // The smallest dot product belongs to the shot that strayed furthest. The reference vector
        // is the unspread aim: a target at (0, 0, 75.3) seen from the muzzle at (0.5, -0.3, 0.5).
        worst = std::min(worst, glm::dot(range.ShotDirection(range.Shots().size() - 1),
                                         math::Normalized(Vector3(-0.5f, 0.3f, 74.8f))));
    }
    // An offset of at most 1 per axis on a 75-unit aim turns it by at most about 1.3 degrees.
    EXPECT_GT(worst, std::cos(1.4f * math::kDeg2Rad));
    // The widest of the ten shots has to be more than about 0.26 degrees off the aim; with the
    // spread ignored the minimum would stay near 1.
    EXPECT_LT(worst, 0.99999f) << "the shots do scatter";
}

TEST(ProjectileGun, ABurstInsideTheFireRateGateRecoilsOnceAndReopensTheGateAfterwards) {
    GunRange<ProjectileGun> range;
    range.gun->bulletsPerTap = 3;
    range.Fire();
    // Three bullets 0.1 s apart need 0.2 s, so the burst is over here, while the 1 s gate that
    // began with it is still closed.
    range.w.Seconds(0.3);
    EXPECT_EQ(range.Shots().size(), 3u);
    EXPECT_EQ(range.gun->bulletsLeft, 27);
    // This gun's counter is back at 0 after the burst; the tutorial gun's stands at 3 at the same
    // point.
    EXPECT_EQ(range.gun->bulletsShot, 0);
    // Mass 1 and a recoil of 10: one kick is a speed of 10 away from the shot.
    EXPECT_NEAR(glm::length(range.player->velocity()), 10.0f, 0.05f);
    // A negative dot product means the kick points against the shot. A kick for each bullet would
    // have added up to a speed near 30 in the check above.
    EXPECT_LT(glm::dot(range.player->velocity(), range.ShotDirection()), 0.0f);
    EXPECT_FALSE(range.gun->readyToShoot);
    range.Fire();
    EXPECT_EQ(range.Shots().size(), 3u) << "the gate is still closed";
    // About 0.38 s have passed since the first pull, so 0.8 s more goes past the 1 s gate.
    range.w.Seconds(0.8);
    EXPECT_TRUE(range.gun->readyToShoot);
    EXPECT_TRUE(range.gun->allowInvoke);
}

TEST(ProjectileGun, AnEmptyMagazineIgnoresTheTriggerUntilRReloadsIt) {
    GunRange<ProjectileGun> range;
    range.gun->timeBetweenShooting = 0.0f;
    range.gun->magazineSize = 2;
    // Set by hand as well, because the magazine was already filled with 30 and a smaller size does
    // not take bullets out.
    range.gun->bulletsLeft = 2;
    // Four pulls for two bullets: the last two meet an empty magazine.
    for (int i = 0; i < 4; ++i) range.Fire();
    EXPECT_EQ(range.Shots().size(), 2u);
    EXPECT_EQ(range.gun->bulletsLeft, 0);
    EXPECT_FALSE(range.gun->reloading) << "no reload of its own";
    range.TapKey(touch::KeyCode::R);
    EXPECT_TRUE(range.gun->reloading);
    // Past the reload time of 0.5 s.
    range.w.Seconds(0.6);
    EXPECT_FALSE(range.gun->reloading);
    EXPECT_EQ(range.gun->bulletsLeft, 2);
}

// A pull with the switch off must not close the fire-rate gate either, so readyToShoot is checked
// along with the bullet count.
TEST(ProjectileGun, ShootingSwitchedOffArmsTheBurstButUsesNoBullet) {
    GunRange<ProjectileGun> range;
    range.gun->shootingEnabled = false;
    range.Fire();
    EXPECT_TRUE(range.Shots().empty());
    EXPECT_EQ(range.gun->bulletsLeft, 30);
    EXPECT_TRUE(range.gun->readyToShoot);
}

TEST(ProjectileGun, TheReadOutCountsTriggerPullsWithIntegerDivision) {
    GunRange<ProjectileGun> range;
    auto* label = range.w.Create("Ammo")->AddComponent<Text>();
    range.gun->text = label;
    range.gun->bulletsPerTap = 3;
    // The label is rewritten as frames run, so each change of the counts needs a frame before the
    // text is read.
    range.w.Frames(1);
    EXPECT_EQ(label->text, "10 / 10");
    range.Fire();
    range.w.Seconds(0.3);
    EXPECT_EQ(label->text, "9 / 10");
    // 26 / 3 is cut down to 8: the two bullets left over do not make a full pull and are not
    // shown. The earlier values divide evenly, 30 / 3 = 10 and 27 / 3 = 9.
    range.gun->bulletsLeft = 26;
    range.w.Frames(1);
    EXPECT_EQ(label->text, "8 / 10");
}

TEST(ProjectileGun, SlidersSetTheirFieldRoundingHalvesToEven) {
    GunRange<ProjectileGun> range;
    ProjectileGun& gun = *range.gun;
    gun.SetFireRate(4.0f);
    EXPECT_FLOAT_EQ(gun.timeBetweenShooting, 0.5f);
    // The halves go to the even neighbour, so 12.5 falls to 12 while 13.5 rises to 14; rounding
    // halves up would give 13 and 3 for 12.5 and 2.5. The last two rows are ordinary rounding.
    struct Case {
        float value;
        int whole;
    } cases[] = {{12.5f, 12}, {13.5f, 14}, {2.5f, 2}, {3.4f, 3}, {3.6f, 4}};
    for (const Case& c : cases) {
        gun.SetMagazinSize(c.value);
        gun.SetBulletsPerTap(c.value);
        EXPECT_EQ(gun.magazineSize, c.whole) << c.value;
        EXPECT_EQ(gun.bulletsPerTap, c.whole) << c.value;
    }
    EXPECT_EQ(gun.bulletsLeft, 30) << "a new magazine size waits for the next reload";
    gun.SetShootForce(33.0f);
    gun.SetUpwardForce(4.0f);
    gun.SetSpread(0.25f);
    EXPECT_EQ(gun.shootForce, 33.0f);
    EXPECT_EQ(gun.upwardForce, 4.0f);
    EXPECT_EQ(gun.spread, 0.25f);
    // The 0.5 left by the earlier rate of 4 has to survive the refused value.
    gun.SetFireRate(0.0f);
    EXPECT_FLOAT_EQ(gun.timeBetweenShooting, 0.5f) << "a rate of 0 is refused";
    EXPECT_TRUE(range.LoggedContaining("SetFireRate's value must be above 0"));
}

TEST(ProjectileGun, TheLaunchedCustomProjectileIsActivated) {
    GunRange<ProjectileGun> range;
    range.Fire();
    ASSERT_EQ(range.Shots().size(), 1u);
    EXPECT_TRUE(range.Shots()[0]->GetComponent<CustomProjectiles>()->activated);
}

TEST(ProjectileGun, AProjectileWithoutABodyIsRefusedWithOneErrorLine) {
    GunRange<ProjectileGun> range;
    GameObject* bodiless = range.w.world().CreateTemplate("Bodiless");
    range.gun->bullet = bodiless;
    range.gun->timeBetweenShooting = 0.0f;
    // Two pulls, so that the error count below can show that the message is not repeated for each
    // one.
    range.Fire();
    range.Fire();
    EXPECT_EQ(range.Count("Bodiless"), 0);
    EXPECT_EQ(range.gun->bulletsLeft, 30);
    int errors = 0;
    for (const std::string& line : range.w.LogTexts())
        errors += line.find("bullet has no Rigidbody") != std::string::npos;
    EXPECT_EQ(errors, 1);
}

TEST(ProjectileGun, AZeroMagazineIsReportedAndFiresNothing) {
    GunRange<ProjectileGun> range;
    range.gun->magazineSize = 0;
    // One bullet is left in, so that the refusal comes from the magazine size and not from an
    // empty magazine.
    range.gun->bulletsLeft = 1;
    range.Fire();
    EXPECT_TRUE(range.Shots().empty());
    EXPECT_TRUE(range.LoggedContaining("magazineSize must be above 0"));
}

TEST(ProjectileGunTutorial, CountsItsBurstUpReloadsOnAnEmptyTriggerAndSkipsWhatIsMissing) {
    GunRange<ProjectileGunTutorial> range;
    range.gun->bulletsLeft = 30;  // it filled its magazine when it was made, before the set-up
    range.gun->muzzleFlash = nullptr;
    range.gun->bulletsPerTap = 3;
    range.gun->spread = 0.0f;
    range.Fire();
    range.w.Seconds(0.3);
    EXPECT_EQ(range.Shots().size(), 3u) << "no flash and no read-out are needed";
    EXPECT_EQ(range.gun->bulletsShot, 3);
    EXPECT_FALSE(range.Shots()[0]->GetComponent<CustomProjectiles>()->activated);
    EXPECT_NEAR(glm::length(range.player->velocity()), 10.0f, 0.05f) << "one kick per burst";

    range.gun->bulletsLeft = 0;
    // Waits out the 1 s gate of the burst; otherwise the next pull could be ignored for that
    // reason and never reach the empty magazine.
    range.w.Seconds(1.0);
    range.Fire();
    EXPECT_TRUE(range.gun->reloading) << "an empty trigger reloads";
    range.w.Seconds(0.6);
    EXPECT_EQ(range.gun->bulletsLeft, 30);
}
