// Layer names, masks from names, the project's layer file and the collision matrix.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/TestWorld.h"

using namespace engine;

namespace {

// Layer names are looked up, loaded from small JSON files and turned into bit masks, and ignored
// pairs are checked both as table entries and on a falling body. WriteFile puts a text into the
// temp directory and returns its path for LoadNames; the temporary stream closes at the end of its
// statement, so the text is complete before the path is used. The last test goes through the
// content directory instead, because a world reads its layer file from there as it starts, so the
// file must be in place first.
std::string WriteFile(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("ironway_layers_" + name + ".json");
    std::ofstream(path) << text;
    return path.string();
}

TEST(LayerMask, BuiltInNamesMasksAndTheDefaultRayMask) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("No Such Layer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(5), "UI");
    // A layer's mask is 1 << index, so layers 0 and 4 give 1 | 16 = 17. The unknown name adds no
    // bit, although NameToLayer answers -1 for it.
    EXPECT_EQ(LayerMask::GetMask("Default", "Water", "No Such Layer"), (1 << 0) | (1 << 4));
    EXPECT_FALSE(LayerMask(kDefaultRaycastLayers).Contains(2));
    EXPECT_TRUE(LayerMask(kDefaultRaycastLayers).Contains(0));
}

TEST(LayerMask, LayerFileNamesLayersAndRejectsBadEntriesByPlace) {
    // Pairs may use names or numbers. "Ground" and "Enemy" resolve through the names of this same
    // file to (8, 9).
    auto settings = LayerMask::LoadNames(WriteFile("good", R"({"layers": {"8": "Ground", "9": "Enemy"},
        "ignoreCollisions": [["Ground", "Enemy"], [0, 9]]})"));
    ASSERT_TRUE(settings.ok()) << settings.error();
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    EXPECT_EQ(LayerMask::GetMask("Ground", "Enemy"), (1 << 8) | (1 << 9));
    ASSERT_EQ(settings->ignoreCollisions.size(), 2u);
    EXPECT_EQ(settings->ignoreCollisions[0], std::make_pair(8, 9));

    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {R"({"layers": {"40": "Far"}})", "/layers/40"},
        {R"({"layers": {"2": "Renamed"}})", "built in"},
        {R"({"layers": {"10": 3}})", "/layers/10"},
        {R"({"ignoreCollisions": [["Ground"]]})", "/ignoreCollisions/0"},
        {R"({"ignoreCollisions": [["Ground", "Nowhere"]]})", "/ignoreCollisions/0"},
        {R"([1, 2)", "not a JSON object"},
    };
    for (const Case& c : cases) {
        // Every row reuses one file name, so each write replaces the last text. The error must
        // carry that name as well as the place inside the file.
        auto bad = LayerMask::LoadNames(WriteFile("bad", c.text));
        ASSERT_FALSE(bad.ok()) << c.text;
        EXPECT_NE(bad.error().find(c.mentions), std::string::npos) << bad.error();
        EXPECT_NE(bad.error().find("ironway_layers_bad.json"), std::string::npos) << bad.error();
    }
    // The row that tried to rename layer 2 must leave the built-in name in place.
    EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
}

TEST(LayerMask, IgnoredLayerPairsPassThroughEachOther) {
    testing_support::TestWorld world;
    GameObject* floor = world.Create("Floor");
    floor->SetLayer(8);
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({20, 1, 20});
    GameObject* ghost = world.Create("Ghost");
    ghost->SetLayer(9);
    ghost->transform().SetPosition({0, 1, 0});
    ghost->AddComponent<SphereCollider>();
    ghost->AddComponent<Rigidbody>();

    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    world.Seconds(1.0);
    // Free fall from y = 1 covers about 4.9 m in a second, so an unblocked ghost is near -3.9,
    // while a blocked one rests at 0.5.
    EXPECT_LT(ghost->transform().position().y, -1.0f);
    // Ray casts are not filtered by the matrix, only by their mask.
    EXPECT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, 10.0f, 1 << 8));

    Physics::IgnoreLayerCollision(8, 9, false);
    ghost->transform().SetPosition({0, 1, 0});
    // The ghost still carries about 9.8 m/s from its fall, so the speed is cleared for a fresh
    // drop.
    ghost->GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
    world.Seconds(1.0);
    EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.05f);
}

// Each world takes the ignored pairs of the content's layer file as it starts; a bad file is
// named in the log and the world starts with every layer colliding; no file, no error.
TEST(LayerMask, EachWorldStartsWithTheContentsLayerTable) {
    // The content directory outlives this test, so it is kept and put back at the end. The checks
    // between are EXPECTs, which let a failing run reach that line.
    const std::string contentBefore = ContentDir();
    auto dir = std::filesystem::temp_directory_path() / "ironway_layer_table";
    std::filesystem::create_directories(dir);
    SetContentDir(dir.string());
    struct Case {
        const char* file;  // null: no layer file at all
        bool ignored;
        bool error;
    };
    const Case cases[] = {
        {R"({"layers": {"8": "Ground"}, "ignoreCollisions": [["Ground", 9]]})", true, false},
        {R"({"ignoreCollisions": [["Ground", "Nowhere"]]})", false, true},
        {nullptr, false, false},
    };
    for (const Case& c : cases) {
        // Without this, the row with no file would read the file of the row before it.
        std::filesystem::remove(dir / "layers.json");
        if (c.file) std::ofstream(dir / "layers.json") << c.file;
        // The log keeps its lines from row to row. Searching from this count stops the second
        // row's error from being found again in the third.
        const size_t linesBefore = LogLines().size();
        testing_support::TestWorld world;
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(8, 9), c.ignored) << (c.file ? c.file : "none");
        bool named = false;
        for (size_t i = linesBefore; i < LogLines().size(); ++i) {
            named = named || (LogLines()[i].level == LogLevel::Error &&
                              LogLines()[i].text.find("layers.json") != std::string::npos);
        }
        EXPECT_EQ(named, c.error) << (c.file ? c.file : "none");
    }
    SetContentDir(contentBefore);
}

}  // namespace
