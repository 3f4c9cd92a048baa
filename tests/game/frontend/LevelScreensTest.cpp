// The level list's clamps and unlocks, the mode panel, the test-level loader and the shared
// load routine's progress display, on small screens built in code.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/frontend/LevelDataLoader.h"
#include "game/frontend/LevelSelection.h"
#include "game/frontend/MainMenuManager.h"
#include "tests/game/frontend/FrontendFixture.h"

using engine::GameObject;
using engine::Ref;

namespace {

// Builds small screens by hand and reads back which objects of a row are switched on. Level
// numbers in the store count from 1 while the rows count from 0, so level 8 is index 7 throughout
// these tests.
class LevelScreensTest : public ::testing::Test, public frontend_testing::FrontendFixture {
protected:
    // Names count from 1 and indices from 0: Row("Lock", 10) puts Lock1 at index 0 and Lock10 at
    // index 9.
    std::vector<Ref<GameObject>> Row(const std::string& name, int count) {
        std::vector<Ref<GameObject>> row;
        for (int n = 0; n < count; ++n) row.push_back(world->Create(name + std::to_string(n + 1)));
        return row;
    }
    // The rows are filled in after the component is created but before any frame runs; the tests
    // step one frame before they look at the result.
    game::LevelSelection* MakeLevelList() {
        auto* list = world->CreateWith<game::LevelSelection>("LevelList");
        list->highlighter = Row("Highlight", 10);
        list->Locks = Row("Lock", 10);
        list->LocksAD = Row("LockAD", 10);
        list->TotalCoins = world->CreateWith<engine::Text>("Coins");
        return list;
    }
    // Looks at each object's own switch, not at its parents, and gives back indices from 0 in row
    // order.
    static std::vector<int> ShownIndices(const std::vector<Ref<GameObject>>& row) {
        std::vector<int> shown;
        for (size_t n = 0; n < row.size(); ++n) {
            if (row[n]->activeSelf()) shown.push_back(static_cast<int>(n));
        }
        return shown;
    }
};

TEST_F(LevelScreensTest, TheLevelListClampsAStoredLevelPastItsEndToEight) {
    Play("prefs.int CurrentLevel 11\nprefs.int TotalCoins 75\n");
    auto* list = MakeLevelList();
    world->Frames(1);
    // The stored 11 is written back as 8, so the clamp changes the store and not just the picture.
    // Level 8 is highlighted at index 7, levels 9 and 10 keep their locks at 8 and 9, and the ad
    // lock sits on the next level alone, at index 8.
    EXPECT_EQ(Pref("CurrentLevel"), 8);
    EXPECT_EQ(Pref("SelectedLevel"), 8);
    EXPECT_EQ(ShownIndices(list->highlighter), (std::vector<int>{7}));
    EXPECT_EQ(ShownIndices(list->Locks), (std::vector<int>{8, 9}));
    EXPECT_EQ(ShownIndices(list->LocksAD), (std::vector<int>{8}));
    EXPECT_EQ(list->TotalCoins->text, "75");
}

// A tampered store holds any number: the list neither overflows nor wraps around.
TEST_F(LevelScreensTest, StoredLevelsAtTheEndsOfIntAreClampedBeforeArithmetic) {
    // The smallest int: taking 1 from it to get an index would overflow, so it has to be brought
    // up to 1 first.
    Play("prefs.int CurrentLevel -2147483648\n");
    auto* list = MakeLevelList();
    world->Frames(1);
    EXPECT_EQ(Pref("CurrentLevel"), 1);
    EXPECT_EQ(ShownIndices(list->highlighter), (std::vector<int>{0}));
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value
    // cannot be spelled as one int literal.
    list->LevelSelected(-2147483647 - 1);
    EXPECT_EQ(Pref("SelectedLevel"), 0) << "an unknown level, never a wrapped one";
    // Unlocking adds one to the stored level, and one more than the largest int would overflow.
    // The check only asks that the result stays positive, not which level it is.
    Play("prefs.int CurrentLevel 2147483647\n");
    list->UNLOCKLEVEL();
    EXPECT_GT(Pref("CurrentLevel"), 0) << "no wrap to -2147483648";
}

TEST_F(LevelScreensTest, UnlockingFromThreeMovesEverythingToFour) {
    Play("prefs.int CurrentLevel 3\n");
    auto* list = MakeLevelList();
    world->Frames(1);
    // With level 3 open, the ad lock is on level 4, at index 3.
    EXPECT_EQ(ShownIndices(list->LocksAD), (std::vector<int>{3}));
    // One call moves the stored level, the selection, the highlight and both lock rows together: 3
    // becomes 4, index 3 is highlighted, levels 5 to 10 stay locked at indices 4 to 9, and the ad
    // lock moves on to index 4.
    list->UNLOCKLEVEL();
    EXPECT_EQ(Pref("CurrentLevel"), 4);
    EXPECT_EQ(Pref("SelectedLevel"), 4);
    EXPECT_EQ(ShownIndices(list->highlighter), (std::vector<int>{3}));
    EXPECT_EQ(ShownIndices(list->Locks), (std::vector<int>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(ShownIndices(list->LocksAD), (std::vector<int>{4}));

    // Past the end of the list every lock goes and the eighth stays highlighted; an index
    // past the arrays is reported, never touched.
    Play("prefs.int CurrentLevel 10\n");
    list->UNLOCKLEVEL();
    // Unlocking itself is not held to the list's length: 10 becomes 11 in the store, although the
    // highlight stops at index 7. The new level's own index, 10, is one past the ten locks, which
    // gives the log line below.
    EXPECT_EQ(Pref("CurrentLevel"), 11);
    EXPECT_EQ(ShownIndices(list->highlighter), (std::vector<int>{7}));
    EXPECT_TRUE(ShownIndices(list->Locks).empty());
    EXPECT_TRUE(ShownIndices(list->LocksAD).empty());
    EXPECT_TRUE(Logged("LevelSelection: Locks has no entry 10 (it has 10)"));

    // Takes a level number counted from 1, so 2 highlights index 1. Choosing a level changes the
    // selection without unlocking anything.
    list->LevelSelected(2);
    EXPECT_EQ(Pref("SelectedLevel"), 2);
    EXPECT_EQ(ShownIndices(list->highlighter), (std::vector<int>{1}));
    list->onRewardedVideoCompleted();
    EXPECT_EQ(list->TotalCoins->text, "250");
    list->BackButton();  // a scene the build does not have: refused with a line, nothing else
    world->Frames(1);
    EXPECT_TRUE(Logged(
        "Scene 'Envoinment Selection' couldn't be loaded because it is not in the build table"));
}

TEST_F(LevelScreensTest, TheLevelLoaderPlacesItsEnvironmentAndShowsTheChosenLevel) {
    GameObject* environment = world->world().CreateTemplate("Station");
    auto levels = Row("LevelContent", 4);
    // A held object does not start its components until ActivateLoaded, so the loader's fields can
    // all be set before it first reads them. Activated earlier, it would find no environment and
    // no levels.
    GameObject* holder = world->world().CreateHeld("Loader");
    auto* loader = holder->AddComponent<game::LevelDataLoader>();
    loader->environment = environment;
    loader->levels = levels;
    loader->testingGame = true;
    loader->levelNumber = 2;
    world->world().ActivateLoaded(*holder);
    int copies = 0;
    // Adds 1 for each root whose name begins with "Station", so a copy with something added to its
    // name still counts.
    for (GameObject* root : world->world().roots()) copies += root->name().rfind("Station", 0) == 0;
    EXPECT_EQ(copies, 1) << "one copy placed in the scene";
    // Checked before any frame has run: activation hides every level, and the first frame then
    // shows the chosen ones.
    EXPECT_TRUE(ShownIndices(levels).empty()) << "all hidden when created";
    world->Frames(1);
    // Level 2 is index 1; the last entry, index 3, is shown along with it.
    EXPECT_EQ(ShownIndices(levels), (std::vector<int>{1, 3}));
}

TEST_F(LevelScreensTest, TheProgressDisplayReadsOneHundredFromTheFirstFrameAtNineHundredths) {
    Play("load 1\nframes 1\n");
    auto* fill = Get<engine::Image>("Canvas/Loading/Bar/Fill");
    auto* percent = Get<engine::Text>("Canvas/Loading/Percent");
    ASSERT_TRUE(fill && percent);
    Play("call \"MenuManager\" MainMenuManager.PlayButtonClick\n");
    EXPECT_TRUE(Shown("Canvas/Loading"));
    // The load starts moving at the end of the first frame; the display follows a frame later.
    Play("frames 1\n");
    EXPECT_EQ(percent->text, "0");
    EXPECT_EQ(fill->fillAmount(), 0.0f);
    Play("frames 1\n");
    EXPECT_EQ(scene(), 1);
    // The bar is full while scene 1 is still the current one. That state lasts a single frame, so
    // the script steps one frame at a time here; a longer step would go past it.
    EXPECT_EQ(fill->fillAmount(), 1.0f);
    EXPECT_EQ(percent->text, "100");
    Play("frames 1\n");
    EXPECT_EQ(scene(), 2) << "the new scene replaces the menu right after";
}

}  // namespace
