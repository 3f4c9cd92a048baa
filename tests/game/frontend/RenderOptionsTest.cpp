// The settings panel's render quality and anti-aliasing: pressed as a player does, they
// reach the renderer's settings at once, are stored, come back after a restart, and an
// edited store's nonsense leaves the settings file's values with one line each.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/graphics/DisplaySettings.h"
#include "engine/graphics/RenderQuality.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/settings/Settings.h"
#include "engine/ui/Text.h"
#include "tests/game/frontend/FrontendFixture.h"

using engine::DisplaySettings;
using engine::PlayerPrefs;

namespace {

// Both helpers add a row name such as "Quality" to this prefix, so the names used in the tests are
// parts of object paths.
const std::string kRows = "Canvas/SettingPanel/AudioAndControls/";

// Reads a row's choice and presses its arrows by path, so each test goes through the panel itself
// and then compares the label with what the settings and the renderer hold.
class RenderOptionsTest : public ::testing::Test, public frontend_testing::FrontendFixture {
protected:
    // A missing label is recorded as a failure and reads as an empty string, so the test goes on.
    std::string Label(const std::string& row) {
        auto* text = Get<engine::Text>(kRows + row + "/Value/Choice");
        EXPECT_NE(text, nullptr) << row;
        return text ? text->text : "";
    }
    // Runs a frame after each click, so several presses act as separate steps.
    void Press(const std::string& row, const char* which, int times = 1) {
        for (int n = 0; n < times; ++n)
            Play("click \"" + kRows + row + "/Value/" + which + "\"\nframes 1\n");
    }
};

}  // namespace

TEST_F(RenderOptionsTest, PressedOnTheSettingsTheyApplyAtOnceAreStoredAndComeBack) {
    Play("prefs.int Privacy 1\nload 1\nframes 2\nclick \"Canvas/Settings\"\nframes 1\n");
    EXPECT_EQ(Label("Quality"), "MEDIUM") << "the settings file's level before any choice";
    EXPECT_EQ(Label("AntiAliasing"), "2\u00d7") << "medium's own multisampling";

    auto done = runner->RunFile(IRONWAY_SOURCE_DIR "/content/scenarios/settings_quality.scenario");
    ASSERT_TRUE(done) << done.error();
    EXPECT_EQ(Label("Quality"), "HIGH");
    EXPECT_EQ(Label("AntiAliasing"), "8\u00d7");
    EXPECT_EQ(DisplaySettings::quality().value(), "high");
    EXPECT_EQ(DisplaySettings::msaa().value(), 8);
    // Current() is what the renderer works from; checking it as well as DisplaySettings shows that
    // the choice went past the settings object.
    const engine::RenderQuality now = engine::RenderQuality::Current();
    EXPECT_EQ(now.name, "high");
    EXPECT_EQ(now.msaaSamples, 8);

    // The dump carries the stored choices.
    const std::string dumpPath = ::testing::TempDir() + "/render-options-dump.json";
    Play("dump \"" + dumpPath + "\"\n");
    nlohmann::json dump = nlohmann::json::parse(std::ifstream(dumpPath));
    // The level is stored by name as a string and the multisampling as a number.
    EXPECT_EQ(dump["prefs"]["Options.Quality"]["value"], "high");
    EXPECT_EQ(dump["prefs"]["Options.Msaa"]["value"], 8);

    // The ends of the lists hold.
    Press("Quality", "Previous", 3);
    Press("AntiAliasing", "Next");
    EXPECT_EQ(Label("Quality"), "LOW");
    // Anti-aliasing stays at 8× although the level fell to LOW: once a player has picked a value,
    // the level's own multisampling no longer decides it.
    EXPECT_EQ(Label("AntiAliasing"), "8\u00d7");
    Press("AntiAliasing", "Previous", 4);
    EXPECT_EQ(Label("AntiAliasing"), "OFF");
    EXPECT_EQ(DisplaySettings::msaa().value(), 0);

    // A restart reads the settings file afresh; the stored choice is laid over it again.
    engine::Settings::ResetToDefaults();
    Play("load 1\nframes 2\n");
    EXPECT_EQ(DisplaySettings::quality().value(), "low");
    EXPECT_EQ(DisplaySettings::msaa().value(), 0);
}

TEST_F(RenderOptionsTest, AStoredValueOutsideTheChoicesLeavesTheSettingsFileAndSaysSo) {
    // Uses "high" because the earlier test shows MEDIUM without any choice; a fallback to that
    // level would not pass for the file's value.
    ASSERT_TRUE(engine::Settings::LoadText(R"({"display": {"quality": "high"}})", "test").ok());
    // Both stored values lie outside the choices. The scene is loaded twice so that a warning
    // repeated on every load would show up in the count below.
    Play(
        "prefs.int Privacy 1\nprefs.string Options.Quality ultra\nprefs.int Options.Msaa 3\n"
        "load 1\nframes 2\nclick \"Canvas/Settings\"\nframes 1\nload 1\nframes 2\n");
    EXPECT_EQ(DisplaySettings::quality().value(), "high");
    // With -1 no sample count has been chosen, and the quality level supplies its own: 4× for
    // high, as the label shows at the end.
    EXPECT_EQ(DisplaySettings::msaa().value(), -1);
    int lines = 0;
    for (const std::string& line : world->LogTexts()) {
        if (line.find("Options.Quality") != std::string::npos ||
            line.find("Options.Msaa") != std::string::npos)
            ++lines;
    }
    EXPECT_EQ(lines, 2) << "one line per key, however many scene loads";
    Play("click \"Canvas/Settings\"\nframes 1\n");
    EXPECT_EQ(Label("Quality"), "HIGH");
    EXPECT_EQ(Label("AntiAliasing"), "4\u00d7");
}
