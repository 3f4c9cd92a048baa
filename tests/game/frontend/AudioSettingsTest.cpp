// The settings panel's volumes and the sources that follow them: first-run defaults under
// two independent flags, sliders that store, the newest source following the panel, and the
// fixed quiet level.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "game/frontend/HandleAudioVolume.h"
#include "game/frontend/MusicAndSoundScript.h"
#include "tests/game/frontend/FrontendFixture.h"

using engine::AudioSource;
using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// Builds settings panels and volume-following sources in a bare world, moves sliders, and checks
// both the stored preferences and the volumes that result. Source and Panel each assemble an
// object while it is inactive and activate it last, so its components first run with their fields
// filled in. The store is shared by the panel and the sources, which makes creation order part of
// each case. Panel also creates a click source, so a test that needs no source before its first
// slider change has to build its panel by hand.
class AudioSettingsTest : public ::testing::Test, public frontend_testing::FrontendFixture {
protected:
    // A source of `type`; created active, so it applies its volume at once.
    AudioSource* Source(const std::string& name, int type) {
        GameObject* object = world->Create(name);
        // Held inactive so that VolumeType is already set when the component first applies a
        // volume.
        object->SetActive(false);
        auto* source = object->AddComponent<AudioSource>();
        source->playOnAwake = false;
        object->AddComponent<game::HandleAudioVolume>()->VolumeType = type;
        object->SetActive(true);
        return source;
    }
    game::MusicAndSoundScript* Panel() {
        GameObject* object = world->Create("Settings");
        object->SetActive(false);
        auto* panel = object->AddComponent<game::MusicAndSoundScript>();
        panel->MusicSlider = world->CreateWith<engine::Slider>("Music", object);
        panel->FxSlider = world->CreateWith<engine::Slider>("Fx", object);
        panel->SenSlider = world->CreateWith<engine::Slider>("Sensitivity", object);
        // Stands for the value saved in the scene. The sensitivity test expects this 0.3 to
        // survive activation while nothing is stored.
        panel->SenSlider->SetValueWithoutNotify(0.3f);
        // This source goes active before the panel does, so by the time a slider moves a first
        // source has already run.
        panel->BtnAudioSource = Source("Click", 1);
        object->SetActive(true);
        return panel;
    }
};

TEST_F(AudioSettingsTest, AFreshInstallPlaysAtFullAndOtherTypesQuietly) {
    AudioSource* fx = Source("Horn", 1);
    // Type 7 is neither the 0 used for music nor the 1 used for effects, so it gets the fixed
    // 0.226 instead of a stored volume.
    AudioSource* quiet = Source("Birds", 7);
    AudioSource* music = Source("Music", 0);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_FLOAT_EQ(fx->volume, 1.0f);
    EXPECT_FLOAT_EQ(quiet->volume, 0.226f);
    auto* panel = Panel();
    EXPECT_FLOAT_EQ(panel->MusicSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(panel->FxSlider->value(), 1.0f);
    // Pref answers -1 for a missing key, so 1 shows that the flag was really written.
    EXPECT_EQ(Pref("PlayFirstTime"), 1);
    EXPECT_EQ(Pref("firstvolume"), 1);
}

TEST_F(AudioSettingsTest, SlidersStoreTheirVolumeAndTheNewestSourceFollows) {
    AudioSource* fx = Source("Horn", 1);
    auto* panel = Panel();  // its click source is now the newest
    AudioSource* music = Source("Music", 0);
    panel->MusicSlider->SetValue(0.0f);
    panel->SetMusicVolume();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMEMUSIC"), 0.0f);
    // Storing the music volume must leave the effects side alone, both its key and its slider.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMESOUND"), 1.0f);
    EXPECT_FLOAT_EQ(panel->FxSlider->value(), 1.0f);
    EXPECT_FLOAT_EQ(music->volume, 0.0f);
    EXPECT_TRUE(Logged("Music volume 0"));

    panel->FxSlider->SetValue(0.5f);
    panel->SetSOUNDVolume();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMESOUND"), 0.5f);
    EXPECT_FLOAT_EQ(panel->BtnAudioSource->volume, 0.5f);
    EXPECT_FLOAT_EQ(fx->volume, 1.0f) << "an older source waits for its next scene";
    // A source created after the change reads the stored 0.5 as it activates, while the older Horn
    // above still plays at 1.
    EXPECT_FLOAT_EQ(Source("Horn2", 1)->volume, 0.5f);
}

// Assembled without Panel because its click source would be the first source and use up the
// one-time reset. Here 0.2 is stored first, then the first source puts 1.0 back into both its own
// volume and the store; the later 0.4 reaches Music2 unchanged.
TEST_F(AudioSettingsTest, TheFirstSourceAfterAPanelChangeSetsFullVolumeAgain) {
    GameObject* object = world->Create("Settings");
    object->SetActive(false);
    auto* panel = object->AddComponent<game::MusicAndSoundScript>();
    panel->MusicSlider = world->CreateWith<engine::Slider>("Music", object);
    object->SetActive(true);
    panel->MusicSlider->SetValue(0.2f);
    panel->SetMusicVolume();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMEMUSIC"), 0.2f);
    AudioSource* music = Source("Music", 0);
    EXPECT_FLOAT_EQ(music->volume, 1.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("GAMEMUSIC"), 1.0f);
    // Only once: the next change holds.
    panel->MusicSlider->SetValue(0.4f);
    panel->SetMusicVolume();
    EXPECT_FLOAT_EQ(Source("Music2", 0)->volume, 0.4f);
}

TEST_F(AudioSettingsTest, SensitivityIsStoredAndShownOnceChosen) {
    auto* panel = Panel();
    EXPECT_FLOAT_EQ(panel->SenSlider->value(), 0.3f) << "nothing chosen yet: the scene value";
    panel->SenSlider->SetValue(0.8f);
    panel->SetSensVolume();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 0.8f);
    world->world().Destroy(&panel->gameObject());
    world->Frames(1);
    // The new panel's slider is preset to 0.3 again before activation, so 0.8 can come from
    // nowhere but the store.
    EXPECT_FLOAT_EQ(Panel()->SenSlider->value(), 0.8f);
}

}  // namespace
