// Sources on the silent device: what was played at which volume and pitch, one-shots that
// overlap, the main clip's clock in real time, and clips named in scene files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentAudioDevice.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// A failed lookup is recorded with EXPECT, since ASSERT cannot be used in a function that returns
// a value. The caller then gets a null clip.
AudioClipPtr Clip(const std::string& spec) {
    auto clip = AudioClip::Find(spec);
    EXPECT_TRUE(clip.ok()) << clip.error();
    return clip.ok() ? clip.value() : nullptr;
}

// A 16-bit PCM file, the way most sound tools write them.
void WriteWav(const std::string& path, int rate, int channels,
              const std::vector<int16_t>& samples) {
    // Binary mode keeps the samples from being altered by newline translation. The two lambdas
    // write integers in the machine's own byte order, which is WAV's order on a little-endian
    // machine.
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&out](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus the
    // samples. Four samples give 36 + 8 = 44.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // A format block of 16 bytes follows, and format 1 is plain PCM.
    u32(16);
    u16(1);
    u16(static_cast<uint16_t>(channels));
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 22050 Hz stereo gives 88200 and 4.
    u32(static_cast<uint32_t>(rate * channels * 2));
    u16(static_cast<uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

}  // namespace

TEST(AudioSource, SilentDeviceCountsOverlappingOneShotsAtTheirVolumeAndPitch) {
    // The silent device is chosen before any source exists, so every play lands in its records.
    // The exact counts below need those records to hold nothing from an earlier test.
    SilentAudioDevice& device = Audio::UseSilentDevice();
    TestWorld w;
    auto* source = w.CreateWith<AudioSource>("Gun");
    source->volume = 0.8f;
    source->pitch = 1.25f;
    AudioClipPtr shot = Clip("noise:0.5");
    source->PlayOneShot(shot, 0.5f);
    // Six frames put the second shot about 0.1 s after the first, well inside the first one's 0.4
    // s.
    w.Frames(6);
    source->PlayOneShot(shot, 0.5f);

    ASSERT_EQ(device.CountPlays("noise:0.5"), 2);
    for (const PlayRecord& r : device.plays()) {
        // The source's volume times the shot's own: 0.8 * 0.5 = 0.4.
        EXPECT_FLOAT_EQ(r.volume, 0.4f);
        EXPECT_FLOAT_EQ(r.pitch, 1.25f);
        EXPECT_TRUE(r.oneShot);
        EXPECT_EQ(r.source, "Gun");
    }
    EXPECT_EQ(device.liveVoices().size(), 2u) << "the second shot overlaps the first";
    EXPECT_FALSE(source->isPlaying()) << "one-shots leave the main clip alone";
    // 0.5 s of clip at pitch 1.25 lasts 0.4 s of real time, even with the game slowed down.
    Time::SetTimeScale(0.001f);
    // The first shot is now about 0.46 s old and over; the second, at 0.36 s, still sounds.
    // Another 0.1 s takes it past 0.4 s as well. Had voices followed game time, both would still
    // be near their start.
    w.Seconds(0.36);
    EXPECT_EQ(device.liveVoices().size(), 1u);
    w.Seconds(0.1);
    EXPECT_TRUE(device.liveVoices().empty());
}

TEST(AudioSource, MainClipPlaysStopsLoopsAndFollowsItsFields) {
    SilentAudioDevice& device = Audio::UseSilentDevice();
    TestWorld w;
    // Made asleep, then woken with its fields set, as a scene file does.
    auto* object = w.Create("Horn");
    // Switched off before the component is added, so that waking waits until the clip and volume
    // are set.
    object->SetActive(false);
    auto* source = object->AddComponent<AudioSource>();
    source->clip = Clip("tone:sine:440:1");
    source->volume = 0.226f;
    object->SetActive(true);
    // The play is recorded by SetActive itself, with no frame run in between.
    ASSERT_EQ(device.plays().size(), 1u) << "play on awake";
    EXPECT_FLOAT_EQ(device.plays()[0].volume, 0.226f);
    EXPECT_TRUE(source->isPlaying());

    w.Seconds(0.5);
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    source->Pause();
    w.Seconds(0.5);
    // Half a second passed while paused, yet the position has not moved.
    EXPECT_NEAR(source->time(), 0.5f, 0.02f);
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    // Volume and mute reach the voice that plays.
    source->volume = 0.5f;
    // A changed field reaches the voice during a frame, so one must run before the gain is read.
    w.Frames(1);
    // Reading the first entry is enough because the main clip is the only live voice here.
    EXPECT_FLOAT_EQ(device.liveVoices().begin()->second.gain, 0.5f);
    source->mute = true;
    w.Frames(1);
    EXPECT_FLOAT_EQ(device.liveVoices().begin()->second.gain, 0.0f);
    // From about 0.5 s, the two frames above and this 0.6 s lead past the end of the 1 s clip.
    w.Seconds(0.6);
    EXPECT_FALSE(source->isPlaying()) << "a clip that does not loop ends";
    EXPECT_TRUE(device.liveVoices().empty());

    source->loop = true;
    source->Play();
    w.Seconds(2.5);
    EXPECT_TRUE(source->isPlaying());
    // Time wraps with the loop: 2.5 s into a 1 s clip reads as 0.5 s.
    EXPECT_NEAR(source->time(), 0.5f, 0.05f);
    object->SetActive(false);
    EXPECT_TRUE(device.liveVoices().empty()) << "a hidden source falls silent";
    // Two plays in all, one on waking and one from Play(). Resuming after the pause and going
    // round the loop add no records.
    EXPECT_EQ(device.plays().size(), 2u);
}

TEST(AudioClip, ClipsByNameFromFilesAndGenerators) {
    // Generated clips have the asked length; bad names are errors that say what was expected.
    EXPECT_NEAR(Clip("tone:square:220:0.25")->length(), 0.25f, 1e-3f);
    EXPECT_NEAR(Clip("hum:55:2")->length(), 2.0f, 0.02f);
    // Among these are an unknown waveform, a missing length, lengths out of range, a frequency
    // that is not a number, an unknown generator and paths leading outside. Each error must quote
    // the name as it was given.
    for (const char* bad : {"tone:saw:440:1", "tone:sine:440", "noise:-1", "noise:9999", "hum:x:1",
                            "beep", "../secret.wav", "/etc/x.wav", "sounds/missing.wav"}) {
        auto clip = AudioClip::Find(bad);
        EXPECT_FALSE(clip.ok()) << bad;
        EXPECT_NE(clip.error().find(bad), std::string::npos) << clip.error();
    }

    std::string path = ::testing::TempDir() + "ironway_stereo.wav";
    WriteWav(path, 22050, 2, {0, 32767, -32768, 16384});
    auto loaded = AudioClip::LoadWav(path, "stereo");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(loaded.value()->channels(), 2);
    EXPECT_EQ(loaded.value()->frames(), 2);
    // Samples are interleaved, so index 1 is the right channel of the first frame: 32767 / 32768
    // falls just short of 1, hence the tolerance. Index 2 is the left of the second frame, and
    // -32768 gives exactly -1.
    EXPECT_NEAR(loaded.value()->samples()[1], 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(loaded.value()->samples()[2], -1.0f);
    // Overwrites the good file with one whose opening markers are right but which has no usable
    // chunks after them.
    std::ofstream(path, std::ios::binary) << "RIFF0000WAVEjunk";
    auto broken = AudioClip::LoadWav(path, "broken");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find(path), std::string::npos);
    std::remove(path.c_str());

    // A scene file names the clip; the dump writes the name back.
    Audio::UseSilentDevice();
    TestWorld w;
    auto* source = w.CreateWith<AudioSource>("Radio");
    const FieldInfo* field = Registry::Get().Find("AudioSource")->FindField("clip");
    // Setting a field needs a context for object paths. A clip is found by its name alone, so this
    // one resolves nothing.
    struct NoPaths : FieldContext {
        void ResolveObject(const std::string&, std::function<void(GameObject*)>) override {}
        GameObject* FindNow(const std::string&) override { return nullptr; }
    } context;
    field->set(source, "tone:sine:440:0.5", context);
    EXPECT_EQ(field->get(source), "tone:sine:440:0.5");
    // A number is not a clip name, so the setter throws instead of converting it.
    EXPECT_THROW(field->set(source, 3, context), FieldError);
}

TEST(AudioMixer, MixesAtGainAndPitchAndDropsFinishedVoices) {
    AudioMixer mixer;
    VoiceStart voice;
    voice.id = 1;
    voice.clip = AudioClip::Tone("t", Waveform::Square, 100.0f, 0.1f, 1.0f);
    voice.mix.gain = 0.5f;
    voice.mix.pitch = 2.0f;
    mixer.Start(voice);
    // 0.1 s at double speed is 0.05 s: 2205 frames at the clip's own rate.
    std::vector<float> out(4000 * 2);
    // At pitch 2 these 2000 frames use up 4000 of the clip's 4410, so the voice is still there
    // afterwards. The peak of 0.5 is the square wave's full level times the gain.
    mixer.Mix(out.data(), 2000, 2, AudioClip::kGeneratedRate);
    float peak = 0.0f;
    for (float s : out) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.5f, 1e-3f);
    EXPECT_EQ(mixer.voiceCount(), 1u);
    // Only about 205 output frames were left, so the voice ends within this call and is dropped by
    // it.
    mixer.Mix(out.data(), 400, 2, AudioClip::kGeneratedRate);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}
