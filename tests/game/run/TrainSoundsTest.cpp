// The train's running sounds on the silent device: chuffs that keep time with the speed up to
// their cap, one click per rail joint, silence at a standstill, and one squeal per brake.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/SilentAudioDevice.h"
#include "game/run/GameManager.h"
#include "game/run/TrainManager.h"
#include "game/run/TrainSounds.h"
#include "tests/support/TestWorld.h"

namespace {

class TrainSoundsTest : public ::testing::Test {
protected:
    TrainSoundsTest() {
        engine::Audio::UseSilentDevice();
        engine::GameObject* root = world.Create("Train");
        root->SetActive(false);
        train = root->AddComponent<game::TrainManager>();
        engine::GameObject* child = world.Create("TrainSounds", root);
        auto* source = child->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        sounds = child->AddComponent<game::TrainSounds>();
        sounds->source = source;
        sounds->chuffClip = engine::AudioClip::Find("noise:0.1").value();
        sounds->railClickClip = engine::AudioClip::Find("tone:square:900:0.05").value();
        sounds->brakeClip = engine::AudioClip::Find("tone:sine:2600:0.5").value();
        root->SetActive(true);
    }
    ~TrainSoundsTest() override { game::GameManager::instance = nullptr; }
    int Plays(const char* clip) { return engine::Audio::silent()->CountPlays(clip); }

    testing_support::TestWorld world{0.02};
    game::TrainManager* train = nullptr;
    game::TrainSounds* sounds = nullptr;
};

TEST_F(TrainSoundsTest, ChuffsFollowTheSpeedUpToTheirCapAndJointsClickOnce) {
    world.Seconds(2.0);
    EXPECT_EQ(Plays("noise:0.1"), 0) << "a standing train is quiet";
    EXPECT_EQ(Plays("tone:square:900:0.05"), 0);

    // 5 units/s for 10 s: 50 m is 35 chuffs at 0.7 a metre, and two joints 18 m apart.
    train->Speed = 5.0f;
    world.Seconds(10.0);
    EXPECT_NEAR(Plays("noise:0.1"), 35, 1);
    EXPECT_EQ(Plays("tone:square:900:0.05"), 2);

    // Four times as fast would be 14 a second: the chuff keeps under its cap of 12 (on whole
    // frames of 0.02 s, every fifth frame). Backwards counts the same; the 14 m left over from
    // before and 100 m more pass six joints.
    engine::Audio::silent()->Clear();
    train->Speed = -20.0f;
    world.Seconds(5.0);
    EXPECT_LE(Plays("noise:0.1"), 60);
    EXPECT_GE(Plays("noise:0.1"), 48);
    EXPECT_EQ(Plays("tone:square:900:0.05"), 6);
}

TEST_F(TrainSoundsTest, TheEmergencyBrakeSquealsOncePerGrip) {
    engine::GameObject* run = world.Create("GamePlayManager");
    run->SetActive(false);
    auto* manager = run->AddComponent<game::GameManager>();
    game::GameManager::instance = manager;
    train->Speed = 10.0f;
    world.Seconds(0.5);
    manager->EmergancyBreakValue = 0.5f;
    world.Seconds(1.0);
    EXPECT_EQ(Plays("tone:sine:2600:0.5"), 1);
    manager->EmergancyBreakValue = 0.0f;
    world.Seconds(0.1);
    manager->EmergancyBreakValue = 0.5f;
    world.Seconds(0.1);
    EXPECT_EQ(Plays("tone:sine:2600:0.5"), 2);
    train->Speed = 0.0f;
    manager->EmergancyBreakValue = 0.0f;
    world.Seconds(0.1);
    manager->EmergancyBreakValue = 0.5f;
    world.Seconds(0.1);
    EXPECT_EQ(Plays("tone:sine:2600:0.5"), 2) << "no squeal from a standing train";
}

}  // namespace
