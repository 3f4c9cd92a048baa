// Handles: a Ref reads as null once its target is freed, and not before; trees freed together.
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using core_testing::gEvents;
using core_testing::Recorder;
using testing_support::TestWorld;

TEST(Destruction, ObjectsReadAsAbsentAfterTheFrameAndNotBefore) {
    gEvents.clear();
    TestWorld w;
    GameObject* parent = w.Create("Parent");
    GameObject* child = w.Create("Child", parent);
    child->AddComponent<Recorder>();
    Ref<GameObject> parentRef = parent;
    Ref<GameObject> childRef = child;
    Destroy(parent);
    EXPECT_NE(parentRef, nullptr);
    EXPECT_NE(childRef, nullptr);
    w.Frames(1);
    EXPECT_EQ(parentRef, nullptr);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(gEvents.back(), "Child.OnDestroy");
}

namespace {
// Frees another object from its own OnDestroy, as a game's cleanup code may.
class TakesAlong : public Component {
public:
    void OnDestroy() override {
        if (GameObject* o = other.get()) gameObject().world().DestroyImmediate(o);
    }
    Ref<GameObject> other;
};
}  // namespace

TEST(Destruction, TreesFreedTogetherSurviveCallbacksThatFreeEachOther) {
    TestWorld w;
    // A parent and its child queued in one frame, and a root whose OnDestroy frees another
    // root of the same batch before the batch reaches it.
    GameObject* parent = w.Create("Parent");
    GameObject* child = w.Create("Child", parent);
    auto* first = w.CreateWith<TakesAlong>("First");
    GameObject* second = w.Create("Second");
    second->AddComponent<Recorder>();
    first->other = second;
    Ref<GameObject> refs[] = {parent, child, &first->gameObject(), second};
    Destroy(child);
    Destroy(parent);
    Destroy(&first->gameObject());
    Destroy(second);
    w.Frames(1);
    for (const Ref<GameObject>& ref : refs) EXPECT_EQ(ref, nullptr);
    EXPECT_TRUE(w.world().roots().empty());
}
