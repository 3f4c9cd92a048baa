// The game's preference facade, its entry listing for state dumps and the scenario commands.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/harness/ScenarioCommands.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/settings/Settings.h"
#include "tests/engine/prefs/StoreFolder.h"

using engine::PlayerPrefs;
using nlohmann::json;

namespace {

// An unknown command name comes back as an error result, so the null handler is never
// dereferenced.
engine::Result<void> Command(const std::string& name, engine::ScenarioArgs args) {
    const engine::ScenarioHandler* handler = engine::FindScenarioCommand(name);
    if (!handler) return engine::Error{"no command " + name};
    return (*handler)(args);
}

// PlayerPrefs is static and so shared by all tests in the process; opening in memory and closing
// around each test keeps entries from leaking into the next and touches no file.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { PlayerPrefs::OpenInMemory(); }
    void TearDown() override { PlayerPrefs::Close(); }
};

}  // namespace

TEST_F(PlayerPrefsTest, ReadsWithDefaultsAndListsEveryEntryWithItsKind) {
    EXPECT_EQ(PlayerPrefs::GetInt("TotalCoins"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("LastChestOpen", "0"), "0");
    PlayerPrefs::SetInt("TotalCoins", 450);
    PlayerPrefs::SetFloat("GAMEMUSIC", 0.1f);
    // JSON has no number for NaN, so the listing is expected to give the text "nan" while the kind
    // stays float.
    PlayerPrefs::SetFloat("Broken", std::nanf(""));
    PlayerPrefs::SetString("PlayerName", "007");
    EXPECT_TRUE(PlayerPrefs::HasKey("PlayerName"));
    // JSON numbers compare as doubles here: 0.1f simply widened would be 0.10000000149 and differ
    // from 0.1, so the listing has to give the short decimal form.
    EXPECT_EQ(PlayerPrefs::Entries(), json::parse(R"({"TotalCoins": {"kind": "int", "value": 450},
                              "GAMEMUSIC": {"kind": "float", "value": 0.1},
                              "Broken": {"kind": "float", "value": "nan"},
                              "PlayerName": {"kind": "string", "value": "007"}})"));
    PlayerPrefs::DeleteKey("PlayerName");
    EXPECT_FALSE(PlayerPrefs::HasKey("PlayerName"));
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(PlayerPrefs::Entries(), json::object());
}

TEST_F(PlayerPrefsTest, ScenarioCommandsSetAndClearTheStore) {
    ASSERT_TRUE(Command("prefs.int", {"MODE", "1"}).ok());
    ASSERT_TRUE(Command("prefs.float", {"Sensitivity", "2.5"}).ok());
    ASSERT_TRUE(Command("prefs.string", {"LastChestOpen", "007"}).ok());
    EXPECT_EQ(PlayerPrefs::GetInt("MODE"), 1);
    EXPECT_EQ(PlayerPrefs::GetFloat("Sensitivity"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("LastChestOpen"), "007");
    ASSERT_TRUE(Command("prefs.clear", {}).ok());
    EXPECT_TRUE(PlayerPrefs::store().entries().empty());

    struct Bad {
        const char* command;
        engine::ScenarioArgs args;
    };
    // Each is refused for its own reason: a fraction for an int, 4294967296 (2^32, which would
    // wrap to 0 in 32 bits), a missing value, a word for a float, and an argument too many.
    for (const Bad& bad :
         {Bad{"prefs.int", {"MODE", "1.5"}}, Bad{"prefs.int", {"MODE", "4294967296"}},
          Bad{"prefs.int", {"MODE"}}, Bad{"prefs.float", {"X", "fast"}}, Bad{"prefs.string", {"X"}},
          Bad{"prefs.clear", {"now"}}}) {
        auto r = Command(bad.command, bad.args);
        EXPECT_FALSE(r.ok()) << bad.command;
        EXPECT_NE(r.error().find(bad.command), std::string::npos) << r.error();
    }
    // The store was cleared before the loop, so an entry here would mean a refused command had
    // still written something.
    EXPECT_TRUE(PlayerPrefs::store().entries().empty());
}

TEST(PlayerPrefsOpen, TheStoreFileSettingNamesTheStoreAndTheOptionWins) {
    prefs_testing::StoreFolder folder;
    std::string fromSetting = folder.File("setting.db");
    std::string fromOption = folder.File("option.db");
    ASSERT_TRUE(
        engine::Settings::LoadText(json{{"store", {{"file", fromSetting}}}}.dump(), "test").ok());
    // With an empty option the setting decides; the next call passes a path, which replaces the
    // store already open.
    ASSERT_TRUE(PlayerPrefs::OpenConfigured("").ok());
    EXPECT_EQ(PlayerPrefs::store().path(), fromSetting);
    ASSERT_TRUE(PlayerPrefs::OpenConfigured(fromOption).ok());
    EXPECT_EQ(PlayerPrefs::store().path(), fromOption);
    // The running game holds its store: a second instance is told so.
    auto second = engine::PrefStore::Open(fromOption);
    EXPECT_FALSE(second.ok());
    PlayerPrefs::Close();
    // Settings outlive the test, so without this reset later tests would still see this folder's
    // store path.
    engine::Settings::ResetToDefaults();
}
