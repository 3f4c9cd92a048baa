// The player's options as the run honours them: the skin chosen in the weapon panel is on
// the gun the player holds (and only on that gun), and invert look turns the on-foot view
// the other way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "tests/support/ScenarioFixture.h"

using nlohmann::json;
using testing_support::ScenarioFixture;
using testing_support::ScenarioState;

namespace {

class RunOptions : public ScenarioFixture {
protected:
    RunOptions() : ScenarioFixture("runoptions") {}
};

std::string OnFoot(const std::string& prefs) {
    return "prefs.clear\nprefs.int MODE 1\n" + prefs + R"(
load "3. Gameplay"
click "Canvas/MissionDilog/OkButton"
frames 30
click "Canvas/GameplayPanel/ControllerButtons/OnFootButton"
frames 10
)";
}

// The red, green and blue of a gun's stock.
std::vector<float> StockColour(const ScenarioState& state, const std::string& gun) {
    const json& c = state.field("PlayerObj/Weapons/" + gun + "/Model/Stock", "MeshRenderer",
                                "material")["color"];
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>()};
}

}  // namespace

TEST_F(RunOptions, TheChosenSkinIsOnTheChosenGunAndTheOthersWearTheirFirst) {
    ScenarioState run =
        Run(OnFoot("prefs.int CurrentlySelectedPlayer 1\n"
                   "prefs.int CurrentlySelectedSkin 2"));
    ASSERT_TRUE(run.active("PlayerObj/Weapons/Gun1"));
    EXPECT_EQ(StockColour(run, "Gun1"), (std::vector<float>{0.12f, 0.1f, 0.12f})) << "royal";
    ScenarioState other = Run("key.tap Alpha3\nframes 3");
    ASSERT_TRUE(other.active("PlayerObj/Weapons/Gun0"));
    EXPECT_EQ(StockColour(other, "Gun0"), (std::vector<float>{0.45f, 0.3f, 0.16f})) << "standard";
}

TEST_F(RunOptions, InvertLookTurnsTheOnFootViewTheOtherWay) {
    struct Case {
        int invert;
        bool looksUp;  // moving the mouse up
    } cases[] = {{0, true}, {1, false}};
    for (const Case& c : cases) {
        ScenarioState before =
            Run(OnFoot("prefs.int Options.InvertLook " + std::to_string(c.invert)) +
                "mouse.move 640 360\nframes 2\n");
        const double start = before.field("PlayerObj", "playerMovement", "xRotation");
        ScenarioState after = Run("mouse.move 640 420\nframes 1\n");
        const double pitch = after.field("PlayerObj", "playerMovement", "xRotation");
        // Looking up is a smaller pitch.
        EXPECT_EQ(pitch < start, c.looksUp)
            << "invert " << c.invert << ": " << start << " -> " << pitch;
        EXPECT_NE(pitch, start);
    }
}
