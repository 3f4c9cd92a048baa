// Transforms: reparenting with or without the world pose, the remembered world poses, and
// the watchers told of changes.
#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Remembers that it was told, as the physics does for a static collider.
class FlagWatcher final : public TransformWatcher {
public:
    void TransformChanged() override { told = true; }
    bool told = false;
};

}  // namespace

TEST(Transforms, ReparentingKeepsOrResetsTheWorldPose) {
    TestWorld w;
    GameObject* a = w.Create("A");
    a->transform().SetPosition({10, 0, 0});
    a->transform().SetRotation(math::Euler(0, 90, 0));
    GameObject* b = w.Create("B");
    b->transform().SetPosition({10, 0, 5});
    b->transform().SetParent(&a->transform(), true);
    EXPECT_NEAR(b->transform().position().z, 5.0f, 1e-4f);
    EXPECT_NEAR(b->transform().localPosition().x, -5.0f, 1e-4f);
    GameObject* c = w.Create("C");
    c->transform().SetLocalPosition({1, 0, 0});
    c->transform().SetParent(&a->transform(), false);
    EXPECT_NEAR(c->transform().position().z, -1.0f, 1e-4f);
    EXPECT_EQ(a->transform().GetChild(1), &c->transform());
    EXPECT_EQ(w.world().FindByPath("A/C"), c);
    EXPECT_EQ(World::PathOf(*c), "A/C");
}

TEST(Transforms, RememberedWorldPosesFollowEveryMoveAndReparent) {
    TestWorld w;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 12; ++i) objects.push_back(w.Create("O" + std::to_string(i)));
    uint32_t state = 12345;
    auto next = [&state](uint32_t n) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) % n;
    };
    std::vector<uint64_t> versions(objects.size(), 0);
    std::vector<Vector3> seen(objects.size());
    std::vector<Vector3> seenScale(objects.size());
    std::vector<FlagWatcher> watchers(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) objects[i]->transform().SetWatcher(&watchers[i]);
    for (int step = 0; step < 3000; ++step) {
        Transform& t = objects[next(12)]->transform();
        switch (next(5)) {
            case 0: t.SetLocalPosition(Vector3(next(9), next(9), next(9)) - 4.0f); break;
            case 1: t.SetRotation(math::Euler(next(360), next(360), next(360))); break;
            case 2: t.SetLocalScale(Vector3(1 + next(3))); break;
            case 3: t.SetPosition(Vector3(next(9), next(9), next(9)) - 4.0f); break;
            default: {
                Transform& p = objects[next(12)]->transform();
                if (!p.IsChildOf(t)) t.SetParent(next(3) ? &p : nullptr, next(2) == 0);
            }
        }
        // Every object's remembered pose matches the full matrix walk of its chain, and an
        // unchanged pose version means an unchanged pose.
        for (size_t i = 0; i < objects.size(); ++i) {
            GameObject* o = objects[i];
            Vector3 expected = Vector3(o->transform().localToWorldMatrix()[3]);
            Vector3 got = o->transform().position();
            ASSERT_NEAR(glm::length(expected - got), 0.0f, 1e-3f * (1.0f + glm::length(expected)))
                << "step " << step << ", " << o->name();
            if (o->transform().poseVersion() == versions[i]) {
                ASSERT_EQ(got, seen[i]) << "step " << step << ", " << o->name();
            }
            // Every change since the last read was told, however far up the chain it was made.
            Vector3 scale = o->transform().lossyScale();
            if (step > 0 && (got != seen[i] || scale != seenScale[i])) {
                ASSERT_TRUE(watchers[i].told) << "step " << step << ", " << o->name();
            }
            watchers[i].told = false;
            versions[i] = o->transform().poseVersion();
            seen[i] = got;
            seenScale[i] = scale;
        }
    }
}

TEST(Transforms, AWatcherHearsOfALayerChangeAndOfNothingWhileUnread) {
    TestWorld w;
    GameObject* parent = w.Create("Parent");
    GameObject* child = w.Create("Child", parent);
    FlagWatcher watcher;
    child->transform().SetWatcher(&watcher);
    (void)child->transform().position();
    parent->transform().SetPosition({1, 0, 0});
    EXPECT_TRUE(watcher.told);
    // Unread since, the pose is stale already: further moves tell nothing new.
    watcher.told = false;
    parent->transform().SetPosition({2, 0, 0});
    EXPECT_FALSE(watcher.told);
    child->SetLayer(child->layer());
    EXPECT_FALSE(watcher.told);
    child->SetLayer(5);
    EXPECT_TRUE(watcher.told);
    child->transform().SetWatcher(nullptr);
}
