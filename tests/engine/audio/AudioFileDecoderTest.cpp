// Compressed sound files: FLAC decodes to the very samples written, more than two channels
// fold into stereo, the game's own Ogg Vorbis and FLAC sounds load by name, and a broken or
// missing file is an error naming it.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFileDecoder.h"

using namespace engine;

namespace {

// TempDir already ends in a separator, so the name is appended as it is. Callers pass different
// names and remove their file when done.
std::string TempPath(const std::string& name) {
    return ::testing::TempDir() + "ironway-decoder-" + name;
}

// Expects interleaved samples whose number is a multiple of the channel count. ASSERT_NE needs a
// function returning void and leaves only this helper, so after a failed open the calling test
// still goes on to its decode.
void WriteFlac(const std::string& path, int rate, int channels, const std::vector<short>& samples) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // With no handle to ask, sf_strerror(nullptr) gives the reason the open failed.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    // The count is in frames, not samples: 800 shorts in 2 channels are 400 frames.
    sf_writef_short(file, samples.data(), static_cast<sf_count_t>(samples.size()) / channels);
    // Closing finishes the file, so it has to happen before the test decodes it.
    sf_close(file);
}

TEST(AudioFileDecoder, FlacGivesBackTheSamplesWritten) {
    const std::string path = TempPath("ramp.flac");
    std::vector<short> written;
    for (int i = 0; i < 400; ++i) {
        // Left climbs from -16000 to 15920 while right mirrors it, so swapped channels would show
        // at the first sample.
        written.push_back(static_cast<short>(i * 80 - 16000));  // left
        written.push_back(static_cast<short>(16000 - i * 80));  // right
    }
    WriteFlac(path, 22050, 2, written);
    auto clip = DecodeSoundFile(path, "ramp");
    ASSERT_TRUE(clip.ok()) << clip.error();
    EXPECT_EQ(clip.value()->sampleRate(), 22050);
    EXPECT_EQ(clip.value()->channels(), 2);
    ASSERT_EQ(clip.value()->frames(), 400);
    // A 16-bit sample is divided by 32768, so -16000 becomes -0.48828125. FLAC is lossless, which
    // is why every sample can be compared, not just the overall shape.
    for (size_t i = 0; i < written.size(); ++i) {
        ASSERT_FLOAT_EQ(clip.value()->samples()[i], written[i] / 32768.0f) << i;
    }
    std::remove(path.c_str());
}

TEST(AudioFileDecoder, FourChannelsFoldIntoStereo) {
    const std::string path = TempPath("quad.flac");
    // Channels 0 and 2 go left, 1 and 3 right.
    WriteFlac(path, 8000, 4, {8192, 4096, 0, -4096, 8192, 4096, 0, -4096});
    auto clip = DecodeSoundFile(path, "quad");
    ASSERT_TRUE(clip.ok()) << clip.error();
    ASSERT_EQ(clip.value()->channels(), 2);
    // Folding averages instead of adding: left is (0.25 + 0) / 2 = 0.125, where a plain sum would
    // give 0.25. On the right 4096 and -4096 cancel out.
    EXPECT_FLOAT_EQ(clip.value()->samples()[0], 0.125f);
    EXPECT_FLOAT_EQ(clip.value()->samples()[1], 0.0f);
    std::remove(path.c_str());
}

TEST(AudioFileDecoder, TheGamesSoundsLoadByName) {
    struct Case {
        const char* clipName;
        float seconds;
    };
    for (Case c : {Case{"sounds/horn.ogg", 1.6f}, Case{"sounds/click.flac", 0.04f},
                   Case{"sounds/menu_music.ogg", 19.2f}, Case{"sounds/chuff.ogg", 0.2f},
                   Case{"sounds/rail_click.flac", 0.21f}, Case{"sounds/brake.ogg", 1.4f}}) {
        auto clip = AudioClip::Find(c.clipName);
        ASSERT_TRUE(clip.ok()) << clip.error();
        EXPECT_NEAR(clip.value()->length(), c.seconds, 0.01f) << c.clipName;
        EXPECT_EQ(clip.value()->name(), c.clipName);
        float peak = 0.0f;
        // Length alone would also pass for a clip of zeros, so the loudest sample is checked too.
        for (float s : clip.value()->samples()) peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.1f) << c.clipName << " is silent";
    }
}

TEST(AudioFileDecoder, BrokenAndMissingFilesAreErrorsNamingThem) {
    const std::string path = TempPath("broken.ogg");
    // The text begins with the marker of an Ogg page, so a look at the first four bytes is not
    // enough to refuse it. The temporary stream closes at the end of this statement, before the
    // decoder opens the file.
    std::ofstream(path) << "OggS but not really a stream";
    auto broken = DecodeSoundFile(path, "broken");
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().find(path), std::string::npos) << broken.error();
    std::remove(path.c_str());

    auto missing = AudioClip::Find("sounds/no_such_sound.flac");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("no_such_sound.flac"), std::string::npos) << missing.error();
    // A name that climbs out with ".." has to fail too; its message is not checked.
    EXPECT_FALSE(AudioClip::Find("../outside.ogg").ok());
}

}  // namespace
