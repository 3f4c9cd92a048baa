// The settings file: declared settings with defaults, problems reported by file and key, and
// docs/settings.md kept in step with the declarations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/settings/Settings.h"

using engine::Setting;
using engine::Settings;

namespace {

// Declaring a setting here is enough for Settings to know its key: the tests load and document
// these without any other registration. They are shared by the whole test program, so a value
// loaded by one test stays until the next load or reset.
const Setting<std::string> kAddress{"test.address", "https://example.org", "an address"};
const Setting<int> kCount{"test.count", 3, "how many"};
const Setting<float> kRate{"test.rate", 0.5f, "how fast"};
const Setting<bool> kEnabled{"test.enabled", false, "whether on"};
const Setting<std::vector<std::string>> kUnits{"test.units", {"a"}, "unit ids"};

std::string DocPath() {
    return std::string(IRONWAY_SOURCE_DIR) + "/docs/settings.md";
}

}  // namespace

TEST(Settings, FlatAndNestedKeysSetDeclaredSettings) {
    // A key can be written flat or nested: "test": {"count": 7} sets test.count. The rate is
    // written as the integer 2, which a float setting accepts.
    auto loaded = Settings::LoadText(R"({"test.address": "https://x.test",
                                         "test": {"count": 7, "rate": 2, "enabled": true,
                                                  "units": ["b", "c"]}})",
                                     "settings.json");
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    // A successful load returns the list of problems, so empty means that each key was known and
    // had a fitting type.
    EXPECT_TRUE(loaded.value().empty());
    EXPECT_EQ(kAddress.value(), "https://x.test");
    EXPECT_EQ(kCount.value(), 7);
    EXPECT_EQ(kRate.value(), 2.0f);
    EXPECT_TRUE(kEnabled.value());
    EXPECT_EQ(kUnits.value(), (std::vector<std::string>{"b", "c"}));
    // Loading again starts from the defaults: a key left out goes back to its default.
    ASSERT_TRUE(Settings::LoadText("{}", "settings.json").ok());
    EXPECT_EQ(kCount.value(), 3);
    EXPECT_EQ(kAddress.value(), "https://example.org");
}

TEST(Settings, UnknownKeysAndWrongTypesAreNamedAndKeepTheirDefaults) {
    // Three keys are unknown (test.cuont, store.fiel, test.count2) and four have the wrong type,
    // one of them a list with a number among its strings. Such keys are problems, not errors, so
    // the load itself still succeeds.
    auto loaded = Settings::LoadText(R"({"test.count": "seven", "test.rate": 1.5,
                                         "test.enabled": 1, "test.units": ["a", 2],
                                         "test": {"cuont": 4}, "store.fiel": "x",
                                         "test.address": 12, "test.count2": 99999999999})",
                                     "my/settings.json");
    ASSERT_TRUE(loaded.ok());
    const std::vector<std::string>& problems = loaded.value();
    // The key must appear with both its quotes, so a problem about "test.count2" does not pass for
    // one about "test.count".
    auto mentions = [&](const std::string& key) {
        for (const auto& p : problems) {
            if (p.find("my/settings.json") != std::string::npos &&
                p.find("\"" + key + "\"") != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    for (const char* key : {"test.count", "test.enabled", "test.units", "test.cuont", "store.fiel",
                            "test.address", "test.count2"}) {
        EXPECT_TRUE(mentions(key)) << key;
    }
    // The exact count shows that no key is reported twice and that test.rate is not reported.
    EXPECT_EQ(problems.size(), 7u);
    EXPECT_EQ(kCount.value(), 3);
    EXPECT_FALSE(kEnabled.value());
    EXPECT_EQ(kUnits.value(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(kAddress.value(), "https://example.org");
    EXPECT_EQ(kRate.value(), 1.5f);  // the sound keys of the same file still apply
    // Without this the rate of 1.5 would stay set for the tests that run after this one.
    Settings::ResetToDefaults();
}

TEST(Settings, AMalformedFileIsAnErrorWithItsPlaceAndChangesNothing) {
    auto loaded = Settings::LoadText("{\"test.count\": 5,\n \"test.rate\": }", "bad.json");
    ASSERT_FALSE(loaded.ok());
    EXPECT_NE(loaded.error().find("bad.json"), std::string::npos) << loaded.error();
    EXPECT_NE(loaded.error().find("line 2"), std::string::npos) << loaded.error();
    EXPECT_EQ(kCount.value(), 3);
    // Valid JSON, but the top level has to be an object.
    EXPECT_FALSE(Settings::LoadText("[1, 2]", "list.json").ok());
    auto missing = Settings::LoadFile("/nonexistent/settings.json");
    ASSERT_FALSE(missing.ok());
    EXPECT_NE(missing.error().find("/nonexistent/settings.json"), std::string::npos);
}

// Files that once aborted the game or never finished reading.
TEST(Settings, HostileFilesAreRefusedAndValuesOutOfRangeKeepTheirDefaults) {
    // 1099511627776 is 2^40, too big for a 32-bit int, and 1e300 fits a double but not a float.
    // Both are valid JSON numbers, so they count as two problems and the load succeeds; 1e999
    // below does not even fit a double and fails the file.
    auto ranged =
        Settings::LoadText(R"({"test.count": 1099511627776, "test.rate": 1e300})", "r.json");
    ASSERT_TRUE(ranged.ok()) << ranged.error();
    EXPECT_EQ(ranged.value().size(), 2u);
    EXPECT_EQ(kCount.value(), 3);
    EXPECT_EQ(kRate.value(), 0.5f);

    struct Case {
        std::string text;
        const char* mentions;
    };
    // The objects are left unclosed, but the depth limit has to be the reason given, not the
    // missing end.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "{\"a\": ";
    const Case cases[] = {
        {R"({"test.count": 5, "test.rate": 1e999})", "line 1, column"},
        {deep, "nested deeper than 64"},
        {"{\"test.address\": \"\xff\"}", "UTF-8"},
    };
    for (const Case& c : cases) {
        auto loaded = Settings::LoadText(c.text, "bad.json");
        // The nested text is 60,000 characters long, so the message shows just its start.
        ASSERT_FALSE(loaded.ok()) << c.text.substr(0, 40);
        EXPECT_NE(loaded.error().find("settings file bad.json"), std::string::npos)
            << loaded.error();
        EXPECT_NE(loaded.error().find(c.mentions), std::string::npos) << loaded.error();
        EXPECT_EQ(kCount.value(), 3);
    }
    // Reading this device would not come to an end, so it has to be refused for its kind.
    auto device = Settings::LoadFile("/dev/zero");
    ASSERT_FALSE(device.ok());
    EXPECT_NE(device.error().find("not a regular file"), std::string::npos) << device.error();
}

// docs/settings.md lists every setting the game declares; IRONWAY_UPDATE_DOCS=1 rewrites it.
TEST(Settings, TheSettingsPageIsCurrent) {
    std::string expected = Settings::DocumentMarkdown();
    // The settings of this test file are not the game's.
    std::string page;
    std::istringstream lines(expected);
    for (std::string line; std::getline(lines, line);) {
        // rfind with position 0 matches at the start of the line only, so this drops the table
        // rows of the test settings and keeps the rest.
        if (line.rfind("| `test.", 0) != 0) page += line + "\n";
    }
    const char* update = std::getenv("IRONWAY_UPDATE_DOCS");
    if (update && std::string(update) == "1") {
        // The temporary stream is closed at the end of this statement, so the read below sees the
        // finished file and an updating run passes as well.
        std::ofstream(DocPath(), std::ios::trunc) << page;
    }
    std::ifstream in(DocPath());
    std::stringstream current;
    current << in.rdbuf();
    EXPECT_EQ(current.str(), page)
        << "docs/settings.md is out of date: run this test with IRONWAY_UPDATE_DOCS=1";
    // A page and a document that had both lost the game's own settings would still match; this row
    // shows that they are there.
    EXPECT_NE(page.find("| `store.file` | string | `\"\"` |"), std::string::npos);
}
