// Short-lived effects remove themselves, whether they start with the scene or are spawned.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/weapons/DestroyAfterTime.h"
#include "tests/support/TestWorld.h"

using game::DestroyAfterTime;

// Checks that the 0.5 s timer runs from the clone's own start: the template first sits for 0.3 s
// without using any of it up, then the clone is still there after 0.46 s and gone after 0.52 s.
TEST(DestroyAfterTime, RemovesItsObjectAfterTheTimerFromWhenItFirstBecomesActive) {
    testing_support::TestWorld w(0.02);
    engine::GameObject* flash = w.world().CreateTemplate("Flash");
    flash->AddComponent<DestroyAfterTime>()->timer = 0.5f;
    w.Seconds(0.3);
    engine::Ref<engine::GameObject> spawned = engine::Instantiate(*flash);
    w.Seconds(0.46);
    EXPECT_TRUE(spawned) << "still there just before its time";
    w.Seconds(0.06);
    EXPECT_FALSE(spawned);
    EXPECT_FALSE(flash->destroyed()) << "the template stays";
}
