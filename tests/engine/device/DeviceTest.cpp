// Device services: addresses reach the opener as one argument or not at all; reachability
// follows the settings and the scenario's `net` command; vibrate and quit.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/device/AddressOpener.h"
#include "engine/device/Device.h"
#include "engine/device/DeviceSettings.h"
#include "engine/device/Reachability.h"
#include "engine/harness/ScenarioCommands.h"
#include "engine/settings/Settings.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using namespace engine::device;
using testing_support::TestWorld;

namespace {

// An ASSERT needs a function returning void, and its failure leaves just this helper: the calling
// test runs on, already marked as failed.
void Set(const char* name, const nlohmann::json& value) {
    ASSERT_TRUE(Settings::Find(name)->Assign(value)) << name;
}

// Stands in for the system opener: writes its argument count and each argument in brackets.
class RecordingOpener : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folders.
        mDir = ::testing::TempDir() + "ironway_opener_" + std::to_string(::getpid());
        ::mkdir(mDir.c_str(), 0700);
        mRecord = mDir + "/calls.txt";
        mCanary = mDir + "/canary";
        // The script appends to its record, so a file left by an earlier test would be read as
        // calls of this one.
        std::remove(mRecord.c_str());
        std::remove(mCanary.c_str());
        std::string script = mDir + "/opener";
        // The unnamed stream closes at the end of this statement, so the script is complete and no
        // longer open for writing when it is made executable and later run.
        std::ofstream(script)
            << "#!/bin/sh\n{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; "
               "done; } >> '"
            << mRecord << "'\n";
        ::chmod(script.c_str(), 0700);
        // The defaults are shared by the whole process, so TearDown has to put them back or later
        // tests would start this script.
        DeviceSettings::Defaults().opener = script;
    }
    void TearDown() override {
        DeviceSettings::Defaults() = DeviceSettings{};
        Settings::ResetToDefaults();
    }

    std::string Recorded() {
        // The opener is a process of its own, so it is reaped before the record is read; otherwise
        // the file might be missing or half written. If nothing ran there is no file, and the
        // result is an empty string.
        ReapOpeners(true);
        std::ifstream in(mRecord);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string mDir, mRecord, mCanary;
};

}  // namespace

TEST_F(RecordingOpener, AllowedAddressesReachTheOpenerAsOneArgument) {
    TestWorld w;
    for (const char* url :
         {"https://example.com/ironway?id=com.example.ironway&ref=menu", "http://example.com",
          "market://details?id=com.example.ironway", "HTTPS://Example.com/Privacy"}) {
        std::remove(mRecord.c_str());
        ASSERT_TRUE(OpenAddress(url)) << url;
        // One argument, then the address unchanged. A shell would have cut the first address at
        // its &, and the capitals of the last show that the scheme is matched without regard to
        // case but passed on as written.
        EXPECT_EQ(Recorded(), std::string("1\n[") + url + "]\n") << url;
    }
}

TEST_F(RecordingOpener, SuspiciousAddressesAreRefusedBeforeAnythingRuns) {
    TestWorld w;
    // If a shell ever interpreted one of the addresses below, this command would leave a file
    // behind, which is looked for after the loop.
    const std::string canary = "touch " + mCanary;
    const std::string refused[] = {
        "https://example.com/$(" + canary + ")",  // command substitution
        "https://example.com/`" + canary + "`",   // the old form of it
        "https://example.com/;" + canary,         // a second command
        "https://example.com/a|" + canary,        // a pipe (and a space)
        "https://example.com/a\n" + canary,       // a second line
        "https://example.com/'quoted'",           // quotes
        "-https://example.com",                   // read as an option
        "--help",
        "javascript:alert(1)",  // schemes not allowed
        "file:///etc/passwd",
        "ftp://example.com/file",
        "intent://scan#Intent;end",
        "example.com",        // no scheme at all
        "http:/example.com",  // no host
        "https://",
        "market:",
        "",
        "https://example.com/" + std::string(3000, 'a'),  // too long
    };
    for (const std::string& url : refused) {
        // Counting the lines before and after shows that each refusal logs exactly one, even for
        // the address with a line break in it.
        size_t before = w.LogTexts().size();
        EXPECT_FALSE(OpenAddress(url)) << url;
        auto lines = w.LogTexts();
        ASSERT_EQ(lines.size(), before + 1) << url;
        EXPECT_EQ(lines.back().rfind("OpenAddress refused \"", 0), 0u) << lines.back();
        EXPECT_EQ(lines.back().find('\n'), std::string::npos) << "the log line stays one line";
    }
    EXPECT_EQ(Recorded(), "") << "the opener never ran";
    EXPECT_FALSE(std::ifstream(mCanary).good()) << "no shell ran the payload";

    // The harness may narrow the schemes: without the store's, store links are refused too.
    DeviceSettings::Defaults().allowedSchemes = {"https"};
    EXPECT_FALSE(OpenAddress("market://details?id=com.example.ironway"));
    // An empty list does not forbid every scheme: https gets past the check again below, first as
    // far as a failed start and then all the way.
    DeviceSettings::Defaults().allowedSchemes.clear();
    DeviceSettings::Defaults().opener = mDir + "/no-such-opener";
    EXPECT_FALSE(OpenAddress("https://example.com"));
    EXPECT_NE(w.LogTexts().back().find("cannot start"), std::string::npos);
    // With a working opener back in place the same address opens, so a failed start leaves nothing
    // behind that blocks later calls.
    DeviceSettings::Defaults().opener = mDir + "/opener";
    EXPECT_TRUE(OpenAddress("https://example.com"));
}

TEST(Device, ReachabilityFollowsSettingsAndTheNetCommand) {
    TestWorld w;
    struct Case {
        const char* setting;
        NetworkReachability expected;
    };
    for (Case c :
         {Case{"none", NetworkReachability::None}, Case{"carrier", NetworkReachability::Carrier},
          Case{"wifi", NetworkReachability::Wifi}}) {
        Set("device.reachability", c.setting);
        EXPECT_EQ(Reachability(), c.expected) << c.setting;
    }
    const ScenarioHandler* net = FindScenarioCommand("net");
    ASSERT_NE(net, nullptr);
    ASSERT_TRUE((*net)({"offline"}).ok());
    // The setting is changed while the command holds the network offline, and the command wins.
    // Going online shows the setting again, with the value it was given meanwhile.
    Set("device.reachability", "wifi");
    EXPECT_EQ(Reachability(), NetworkReachability::None);
    ASSERT_TRUE((*net)({"online"}).ok());
    EXPECT_EQ(Reachability(), NetworkReachability::Wifi);
    EXPECT_FALSE((*net)({"sideways"}).ok());
    EXPECT_FALSE((*net)({}).ok());
    // The override is kept apart from the settings, so resetting those would not remove it; both
    // are cleared for the tests that follow.
    SetReachabilityOverride(std::nullopt);
    Settings::ResetToDefaults();
}

TEST(Device, VibrateQuitAndKeepAwake) {
    TestWorld w;
    Vibrate();
    EXPECT_TRUE(w.Logged("Vibrate: no rumble device"));
    int rumbles = 0;
    // The handler returns true to report that it rumbled. It holds a reference to a local
    // variable, so it must be taken away before the test ends; the screen handler below is the
    // same.
    SetRumbleHandler([&rumbles] { return ++rumbles > 0; });
    Vibrate();
    EXPECT_EQ(rumbles, 1);
    SetRumbleHandler(nullptr);

    bool screen = false;
    SetScreenAwakeHandler([&screen](bool awake) { screen = awake; });
    SetKeepScreenAwake(true);
    EXPECT_TRUE(screen && keepScreenAwake());
    // With the handler gone first, the last call resets the shared state without touching the
    // local variable.
    SetScreenAwakeHandler(nullptr);
    SetKeepScreenAwake(false);

    EXPECT_FALSE(quitRequested());
    Quit();
    EXPECT_TRUE(quitRequested());
    // Quit just raises a flag that outlives this test, so it is lowered again here.
    ClearQuitRequest();
}

// A settings file is data: it cannot name the program that opens addresses nor widen what
// it may open.
TEST_F(RecordingOpener, TheOpenerAndSchemesAreNotSettingsOfTheFile) {
    // SetUp has pointed the opener at the script; the built-in values must be back for the checks
    // below to show that the file changed nothing.
    DeviceSettings::Defaults() = DeviceSettings{};
    auto loaded = Settings::LoadText(
        R"({"device.opener": "/bin/sh", "device": {"allowedSchemes": ["file", "javascript"]}})",
        "hostile.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // Unknown names do not make the load fail but come back as problems, one for the dotted
    // spelling and one for the nested object.
    ASSERT_EQ(loaded.value().size(), 2u);
    for (const std::string& problem : loaded.value()) {
        EXPECT_NE(problem.find("unknown setting"), std::string::npos) << problem;
    }
    EXPECT_EQ(DeviceSettings::Opener(), "xdg-open");
    EXPECT_EQ(DeviceSettings::AllowedSchemes(), (std::vector<std::string>{"http", "https", "market"}));
    EXPECT_FALSE(CheckAddress("file:///etc/passwd"));
    EXPECT_EQ(Settings::Find("device.opener"), nullptr);
    EXPECT_EQ(Settings::Find("device.allowedSchemes"), nullptr);
}
