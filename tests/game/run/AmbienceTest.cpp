// Ambience and effects: the camera shake, the timed removal of effects, day and night and
// the lever.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/graphics/RenderSettings.h"
#include "game/run/CamShake.h"
#include "game/run/DayNightLever.h"
#include "game/run/DayNight_Manager.h"
#include "game/run/Destroy.h"
#include "tests/support/TestWorld.h"

using engine::Time;
using engine::Vector3;
using testing_support::TestWorld;

// Runs the camera shake, the timed removal of effects, the muzzle-following flash and the day and
// night lever, each in a fresh TestWorld whose clock moves only by Seconds and Frames.
// StartCoroutine carries a shake to its first wait at once, so a test can read the shaken place
// before any time passes. The lever tests share a fixture that starts at night and click the lever
// directly. Time's scale and the random seed are global, so what a test sets there outlasts its
// world.
TEST(CamShakeTest, AShakeReplacesXAndYThenRestores) {
    TestWorld w;
    engine::Random::Seed(7);
    auto* shake = w.CreateWith<game::CamShake>("Cam");
    shake->transform().SetLocalPosition({0.0f, 0.0f, 2.0f});
    shake->StartCoroutine(shake->Shake(0.5f, 0.1f));
    const Vector3 during = shake->transform().localPosition();
    EXPECT_LE(std::abs(during.x), 0.1f);
    EXPECT_LE(std::abs(during.y), 0.1f);
    EXPECT_FLOAT_EQ(during.z, 2.0f);
    EXPECT_NE(during, Vector3(0.0f, 0.0f, 2.0f));
    w.Seconds(0.6);
    EXPECT_EQ(shake->transform().localPosition(), Vector3(0.0f, 0.0f, 2.0f));

    // No duration: back at once.
    shake->StartCoroutine(shake->Shake(0.0f, 5.0f));
    // No frame has run since the call, so a single shaken step with strength 5 would show here.
    EXPECT_EQ(shake->transform().localPosition(), Vector3(0.0f, 0.0f, 2.0f));
}

// Each shake remembers the position it finds when it starts and writes it back when it ends. With
// two running, the final place is therefore the start of whichever ends last.
TEST(CamShakeTest, OfTwoShakesTheOneEndingLastRestoresWhatItRemembered) {
    TestWorld w;
    auto* shake = w.CreateWith<game::CamShake>("Cam");
    const Vector3 origin{0.0f, 0.0f, 1.0f};
    shake->transform().SetLocalPosition(origin);

    // The second starts on the first's shaken place and outlasts it: it leaves the camera there.
    shake->StartCoroutine(shake->Shake(0.2f, 0.2f));
    const Vector3 shaken = shake->transform().localPosition();
    // If the first shake had not moved the camera, both shakes would remember the same place and
    // the check below could not tell them apart.
    ASSERT_NE(shaken, origin);
    shake->StartCoroutine(shake->Shake(0.5f, 0.2f));
    w.Seconds(1.0);
    EXPECT_EQ(shake->transform().localPosition(), shaken);

    // The other way round the longer first one ends last and puts back its own start.
    shake->transform().SetLocalPosition(origin);
    shake->StartCoroutine(shake->Shake(0.5f, 0.2f));
    // The short shake ends at 0.2 s and puts back the long one's shaken place; the long one shakes
    // on until 0.5 s and then writes back the origin.
    shake->StartCoroutine(shake->Shake(0.2f, 0.2f));
    w.Seconds(1.0);
    EXPECT_EQ(shake->transform().localPosition(), origin);
}

TEST(DestroyTest, AnEffectGoesAfterOneSecondOfGameTime) {
    TestWorld w;
    // The Ref turns false once the object is destroyed, which a plain pointer could not show.
    engine::Ref<engine::GameObject> effect = w.Create("Flash");
    effect->AddComponent<game::Destroy>();
    w.Seconds(0.9);
    EXPECT_TRUE(effect);
    w.Seconds(0.2);
    EXPECT_FALSE(effect);
}

TEST(DestroyTest, AnEffectSpawnedDuringAPauseLivesAThousandTimesLonger) {
    TestWorld w(0.25);
    Time::SetTimeScale(0.001f);
    engine::Ref<engine::GameObject> effect = w.Create("Flash");
    effect->AddComponent<game::Destroy>();
    // At a scale of 0.001 these 990 s are 0.99 s of game time; the 20 s below bring it to 1.01.
    w.Seconds(990.0);
    EXPECT_TRUE(effect);
    w.Seconds(20.0);
    EXPECT_FALSE(effect);
    // The scale is global and would slow the tests that follow.
    Time::SetTimeScale(1.0f);
}

TEST(DestroyTest, APlayersFlashFollowsTheMuzzle) {
    TestWorld w;
    // Only its name marks this object as the muzzle, so the odd spelling has to stay.
    engine::GameObject* muzzle = w.Create("AttackPointtt");
    muzzle->transform().SetPosition({1.0f, 2.0f, 3.0f});
    engine::GameObject* flash = w.Create("Flash");
    auto* follow = flash->AddComponent<game::Destroy>();
    follow->IsPlayerFlash = true;
    EXPECT_EQ(follow->attackPos.get(), &muzzle->transform());
    // A frame at the old place first, so the match below shows that the flash keeps following and
    // did not just copy the position once.
    w.Frames(1);
    muzzle->transform().SetPosition({4.0f, 5.0f, 6.0f});
    w.Frames(1);
    EXPECT_EQ(flash->transform().position(), Vector3(4.0f, 5.0f, 6.0f));

    // Without a muzzle in the scene the flash stays where it was made.
    engine::World::current().DestroyImmediate(muzzle);
    // Made after the muzzle is gone, so its own search finds nothing and attackPos stays null.
    engine::GameObject* lone = w.Create("Lone");
    auto* still = lone->AddComponent<game::Destroy>();
    still->IsPlayerFlash = true;
    EXPECT_FALSE(still->attackPos);
    w.Frames(1);
    EXPECT_EQ(lone->transform().position(), Vector3(0.0f));
}

class DayNightTest : public ::testing::Test {
protected:
    DayNightTest() {
        settings = w.CreateWith<engine::RenderSettings>("Sky");
        settings->skybox = "Night";
        manager = w.CreateWith<game::DayNight_Manager>("DayNight");
        manager->day = w.Create("Sun");
        manager->night = w.Create("Moon");
        manager->day->SetActive(false);
        lever = w.CreateWith<game::DayNightLever>("Lever");
        lever->manager = manager;
    }
    // IsDay and IsNight each check the sky, sun and moon together, so a switch done by half
    // satisfies neither.
    bool IsDay() const {
        return settings->skybox == "Day" && manager->day->activeSelf() &&
               !manager->night->activeSelf();
    }
    bool IsNight() const {
        return settings->skybox == "Night" && !manager->day->activeSelf() &&
               manager->night->activeSelf();
    }
    TestWorld w;
    engine::RenderSettings* settings = nullptr;
    game::DayNight_Manager* manager = nullptr;
    game::DayNightLever* lever = nullptr;
};

TEST_F(DayNightTest, TheLeversFirstClickBringsTheDayAndTheSecondTheNight) {
    lever->OnMouseDown();
    EXPECT_TRUE(IsDay());
    EXPECT_TRUE(lever->isDay);
    lever->OnMouseDown();
    EXPECT_TRUE(IsNight());
    EXPECT_FALSE(lever->isDay);
}

// The lever goes by its own isDay, which SwitchToDay leaves false. The first click brings the day
// again and only the second brings the night.
TEST_F(DayNightTest, TwoClicksFromDayEndAtNight) {
    manager->SwitchToDay();
    lever->OnMouseDown();
    lever->OnMouseDown();
    EXPECT_TRUE(IsNight());
}

// The lever's flag changes only along with a real switch, so a click without a manager leaves it
// false.
TEST_F(DayNightTest, ALeverWithoutItsSwitchReportsAndKeepsItsState) {
    lever->manager = nullptr;
    lever->OnMouseDown();
    EXPECT_FALSE(lever->isDay);
    EXPECT_TRUE(w.Logged("DayNightLever on \"Lever\": manager is not set"));
}
