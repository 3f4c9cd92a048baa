// The marker that keeps its object, and the tree it belongs to, across scene loads.
#include <gtest/gtest.h>

#include "game/ads/DontDestroyOnLoad.h"
#include "tests/support/TestWorld.h"

TEST(DontDestroyOnLoad, ItsWholeTreeSurvivesASceneLoad) {
    testing_support::TestWorld world;
    engine::GameObject* root = world.Create("AdService");
    world.Create("Marker", root)->AddComponent<game::DontDestroyOnLoad>();
    world.Create("Level");
    world.world().UnloadSceneObjects();
    EXPECT_NE(world.world().FindByPath("AdService/Marker"), nullptr);
    EXPECT_EQ(world.world().FindByPath("Level"), nullptr);
}
