// The animator's state machine: playing by name, bool-driven transitions, triggers, exit
// times, events, and unknown names logged once.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Counts the animation event that the enemy's hit state sends.
class HitListener : public Component {
public:
    void OnHitPeak() { ++peaks; }
    int peaks = 0;
};
IRONWAY_COMPONENT(HitListener) {
    r.method("OnHitPeak", &HitListener::OnHitPeak);
}

// The humanoid enemy's controller: walking, running, shooting and dead bools; a hit reaction.
Animator* MakeEnemyAnimator(TestWorld& w) {
    auto* a = w.CreateWith<Animator>("Model");
    a->states = {
        {"Idle"}, {"Walk"}, {"Run"}, {"Shoot"}, {"Dead", 0.0f, false}, {"Hit", 0.5f, false}};
    a->parameters = {{"walking"}, {"running"}, {"shooting"}, {"dead"}, {"hit", "trigger"}};
    a->transitions = {
        {"Any", "Dead", {{"dead"}}},
        {"Any", "Hit", {{"hit"}, {"dead", "ifNot"}}},
        {"Hit", "Idle", {}, true},
        {"Idle", "Walk", {{"walking"}}},
        {"Walk", "Idle", {{"walking", "ifNot"}}},
        {"Walk", "Run", {{"running"}}},
        {"Run", "Shoot", {{"shooting"}}},
    };
    a->events = {{"Hit", 0.25f, "OnHitPeak"}};
    return a;
}

size_t CountLines(TestWorld& w, const std::string& text) {
    auto texts = w.LogTexts();
    return std::count(texts.begin(), texts.end(), text);
}

}  // namespace

TEST(Animator, UnknownNamesAreLoggedOnceAndChangeNothing) {
    TestWorld w;
    Animator* a = MakeEnemyAnimator(w);
    w.Frames(1);
    EXPECT_EQ(a->state(), "Idle");
    for (int i = 0; i < 3; ++i) {
        a->Play("Attack");
        a->SetBool("flying", true);
        w.Frames(1);
    }
    EXPECT_EQ(a->state(), "Idle");
    EXPECT_FALSE(a->GetBool("flying"));
    EXPECT_EQ(CountLines(w, "Animator on \"Model\": no state \"Attack\""), 1u);
    EXPECT_EQ(CountLines(w, "Animator on \"Model\": no parameter \"flying\" (SetBool)"), 1u);
}

TEST(Animator, BoolsMoveTheMachineAlongItsTransitions) {
    TestWorld w;
    Animator* a = MakeEnemyAnimator(w);
    struct Step {
        const char* parameter;
        bool value;
        const char* expected;
    };
    // One transition per frame, in declaration order; "Any" wins over the others.
    for (Step s : {Step{"walking", true, "Walk"}, Step{"running", true, "Run"},
                   Step{"shooting", true, "Shoot"}, Step{"shooting", false, "Shoot"},
                   Step{"dead", true, "Dead"}, Step{"walking", false, "Dead"}}) {
        a->SetBool(s.parameter, s.value);
        w.Frames(1);
        EXPECT_EQ(a->state(), s.expected) << s.parameter << " = " << s.value;
    }
    // The dump reads the same name through the registered field.
    const FieldInfo* field = Registry::Get().Find("Animator")->FindField("state");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->get(a), "Dead");
}

TEST(Animator, TriggersExitTimesAndEvents) {
    TestWorld w;
    Animator* a = MakeEnemyAnimator(w);
    auto* listener = a->gameObject().AddComponent<HitListener>();
    w.Frames(1);
    a->SetTrigger("hit");
    w.Frames(1);
    EXPECT_EQ(a->state(), "Hit");
    w.Frames(1);
    EXPECT_EQ(a->state(), "Hit") << "the trigger was used up by the transition";
    EXPECT_EQ(listener->peaks, 0);
    w.Seconds(0.3);
    EXPECT_EQ(listener->peaks, 1);
    EXPECT_EQ(a->state(), "Hit");
    w.Seconds(0.3);
    EXPECT_EQ(a->state(), "Idle") << "left at the end of its half second";
    EXPECT_EQ(listener->peaks, 1);

    // Playing the state that plays already does not restart it.
    a->Play("Run");
    w.Seconds(0.5);
    float t = a->stateTime();
    a->Play("Run");
    EXPECT_FLOAT_EQ(a->stateTime(), t);
}
