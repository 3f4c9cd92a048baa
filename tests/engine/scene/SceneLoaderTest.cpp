// Scene files: building, references, templates and copies, and refusing bad files whole.
#include <gtest/gtest.h>

#include "engine/core/Content.h"
#include "engine/scene/SceneLoader.h"
#include "tests/support/Holder.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::Holder;
using testing_support::TestWorld;

namespace {
// FixtureContent is a base and the world a member, so the content is set up before the world is
// built and outlives it. Each test gets a world of its own, and a fresh SceneLoader works on it.
class SceneLoaderTest : public ::testing::Test, testing_support::FixtureContent {
protected:
    TestWorld w;
};
}  // namespace

TEST_F(SceneLoaderTest, BuildsObjectsAndResolvesReferencesBeforeAnyoneWakes) {
    // Loading and waking are two steps: LoadSceneText builds the objects and fills in their
    // fields, and nothing wakes until ActivateLoaded is given the roots.
    SceneLoader loader(w.world());
    auto roots = loader.LoadSceneText(R"({"objects": [
        {"name": "A", "components": [{"type": "Holder", "fields": {
            "target": "Stage/Prop", "other": "Stage", "list": ["Stage", "Stage/Prop", "A"],
            "count": 3, "ratio": 0.25, "label": "007", "offset": [1, 2, 3]}}]},
        {"name": "Stage", "active": false, "components": [{"type": "Holder"}],
         "children": [{"name": "Prop", "position": [0, 1, 0]}]}
    ]})", "inline");
    ASSERT_TRUE(roots) << roots.error();
    Holder* a = roots.value()[0]->GetComponent<Holder>();
    // A stands before Stage in the file, so its paths can only be resolved once the later objects
    // exist. The lookup also reaches into Stage although that object is inactive.
    EXPECT_EQ(a->target.get(), w.world().FindByPath("Stage/Prop"));
    // The same kind of path fills a component reference: "Stage" here yields the Holder on that
    // object, not the object.
    EXPECT_EQ(a->other.get(), w.world().FindByPath("Stage")->GetComponent<Holder>());
    EXPECT_EQ(a->list.size(), 3u);
    // A string field keeps its text as written; read as a number, it would lose the leading zeros.
    EXPECT_EQ(a->label, "007");
    EXPECT_EQ(a->count, 3);
    EXPECT_FALSE(a->awakeFoundStage);  // still asleep
    w.world().ActivateLoaded(roots.value());
    // Activating the loaded roots respects the file's own "active": false.
    EXPECT_FALSE(roots.value()[1]->activeInHierarchy());
}

TEST_F(SceneLoaderTest, RefusesABadFileWholeNamingFileAndPlace) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": "x"}}]}]})",
         "inline: /objects/0/components/0/fields/count: expected a number, got a string"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "inline: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"cont": 1}}]}]})",
         "inline: /objects/0/components/0/fields/cont: Holder has no field \"cont\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"target": "B/C"}}]}]})",
         "inline: /objects/0/components/0/fields/target: no object at \"B/C\""},
        {R"({"objects": [{"name": "A", "children": [{"nam": "B"}]}]})",
         "inline: /objects/0/children/0: unknown key \"nam\""},
        {"{\"objects\": [\n  {\"name\": \"A\",}\n]}", "inline:2:16:"},
    };
    for (const Case& c : cases) {
        // The count is taken anew for each case, so a leftover is blamed on the text that caused
        // it.
        size_t before = w.world().objectCount();
        auto roots = SceneLoader(w.world()).LoadSceneText(c.text, "inline");
        ASSERT_FALSE(roots) << c.text;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(roots.error().rfind(c.expected, 0), 0u) << roots.error();
        EXPECT_EQ(w.world().objectCount(), before) << "nothing of a refused file stays";
    }
}

TEST_F(SceneLoaderTest, TemplatesCopyDeeplyWithReferencesIntoTheCopy) {
    SceneLoader loader(w.world());
    auto crate = loader.LoadTemplate("Crate");
    ASSERT_TRUE(crate) << crate.error();
    // Both copies come from one template, and the loop below checks that each refers to its own
    // lid, not to the template's or the other copy's.
    GameObject* one = Instantiate(*crate.value(), Vector3(1, 0, 0), math::kIdentity);
    GameObject* two = Instantiate(*crate.value());
    for (GameObject* copy : {one, two}) {
        Holder* h = copy->GetComponent<Holder>();
        GameObject* lid = copy->transform().GetChild(0) ? &copy->transform().GetChild(0)->gameObject() : nullptr;
        EXPECT_EQ(h->target.get(), lid);
        EXPECT_EQ(h->other.get(), lid->GetComponent<Holder>());
        // The lid refers back to its root, so references must be redirected from child to parent
        // as well as from parent to child.
        EXPECT_EQ(lid->GetComponent<Holder>()->other.get(), h);
        EXPECT_EQ(h->count, 7);
        EXPECT_EQ(copy->name(), "Crate(Clone)");
    }
    EXPECT_FLOAT_EQ(one->transform().position().x, 1.0f);
    // A name that climbs out to a scene file is refused as a template.
    EXPECT_FALSE(loader.LoadTemplate("../scenes/First"));
}

TEST_F(SceneLoaderTest, ATemplateCopysChildTakesOverridesByName) {
    auto roots = SceneLoader(w.world()).LoadSceneText(R"({"objects": [
        {"name": "Coach", "template": "Wagon", "components": [{"type": "Holder", "fields": {"count": 2}}],
         "children": [
            {"name": "Seat", "position": [0, 1, 0],
             "components": [{"type": "Holder", "fields": {"label": "first class"}}]},
            {"name": "Lamp"}]}
    ]})", "inline");
    ASSERT_TRUE(roots) << roots.error();
    GameObject* coach = roots.value()[0];
    EXPECT_EQ(coach->GetComponent<Holder>()->count, 2);
    // Seat was matched to the template's child of that name and not added beside it; otherwise
    // there would be more than two children.
    ASSERT_EQ(coach->transform().childCount(), 2);
    GameObject& seat = coach->transform().GetChild(0)->gameObject();
    EXPECT_EQ(seat.name(), "Seat");
    // The override writes into the Holder that Seat already has, where adding a second one would
    // leave two.
    EXPECT_EQ(seat.GetComponents<Holder>().size(), 1u);
    EXPECT_EQ(seat.GetComponent<Holder>()->label, "first class");
    // The scene text never sets this field, so the reference comes from the template and must be
    // turned from the template's root to Coach.
    EXPECT_EQ(seat.GetComponent<Holder>()->target.get(), coach);  // re-pointed into the copy
    EXPECT_FLOAT_EQ(seat.transform().localPosition().y, 1.0f);
    EXPECT_EQ(coach->transform().GetChild(1)->gameObject().name(), "Lamp");
}

// Damaged and hostile files that once aborted, recursed without end or wrapped values.
TEST_F(SceneLoaderTest, HostileFilesAreRefusedWholeNamingThePlace) {
    // Ten thousand levels are opened and none is closed. The expected message is the depth limit,
    // so parsing must stop there and not run on to the missing end.
    std::string deepChildren;
    for (int i = 0; i < 10000; ++i) deepChildren += "{\"name\": \"C\", \"children\": [";
    // The expected text must open the error; mentions may stand anywhere in it, for details that
    // follow a position or another file's name.
    struct Case {
        std::string text;
        const char* expected;
        const char* mentions = "";
    };
    // Several numbers are picked for what a careless conversion would make of them. 4294967296 is
    // 2^32 and becomes 0 in 32 bits, so the layer, the count and the index in "A[4294967296]"
    // would all look valid. 1e300 fits a double but not a float, so the loader refuses it with a
    // JSON path, while 1e999 overflows even a double and fails in the parser with a line number.
    const Case cases[] = {
        {R"({"objects": [{"name": "A", "position": [0, 1e999, 0]}]})",
         "inline:1:", "number overflow"},
        {R"({"objects": [{"name": "A", "position": [0, 1e300, 0]}]})",
         "inline: /objects/0/position: a number out of range"},
        {R"({"objects": [{"name": "A", "layer": 4294967296}]})",
         "inline: /objects/0/layer: unknown layer"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"count": 4294967296}}]}]})",
         "inline: /objects/0/components/0/fields/count: 4294967296 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"ratio": -1e300}}]}]})",
         "inline: /objects/0/components/0/fields/ratio: -1e+300 is out of range"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"target": "A[4294967296]"}}]}]})",
         "inline: /objects/0/components/0/fields/target: no object at \"A[4294967296]\""},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"target": "A[99999999999999999999]"}}]}]})",
         "inline: /objects/0/components/0/fields/target: no object at"},
        {R"({"objects": [{"name": "A", "components": [{"type": "Holder", "fields": {"target": "A[99999999999]"}}]}]})",
         "inline: /objects/0/components/0/fields/target: no object at \"A[99999999999]\""},
        {"{\"objects\": [" + deepChildren, "inline:1:", "nested deeper than 64"},
        {"{\"objects\": [{\"name\": \"\xc0\xaf\"}]}", "inline:1:", "UTF-8"},
        {R"({"objects": [{"name": "A", "template": "LoopSelf"}]})", "inline: /objects/0/template: ",
         "LoopSelf.json: /root/children/0/template: template cycle: \"LoopSelf\" -> \"LoopSelf\""},
        {R"({"objects": [{"name": "A", "template": "LoopA"}]})",
         "inline: /objects/0/template: ", "template cycle: \"LoopA\" -> \"LoopB\" -> \"LoopA\""},
    };
    for (const Case& c : cases) {
        size_t before = w.world().objectCount();
        // Templates are counted too, because loading a scene can register the templates it names
        // before the scene itself is refused.
        size_t templatesBefore = w.world().templates().size();
        auto roots = SceneLoader(w.world()).LoadSceneText(c.text, "inline");
        ASSERT_FALSE(roots) << c.text.substr(0, 80);
        EXPECT_EQ(roots.error().rfind(c.expected, 0), 0u) << roots.error();
        EXPECT_NE(roots.error().find(c.mentions), std::string::npos) << roots.error();
        EXPECT_EQ(w.world().objectCount(), before) << "nothing of a refused file stays";
        EXPECT_EQ(w.world().templates().size(), templatesBefore) << "no half-built template stays";
    }
    // A refused cycle leaves nothing findable: asking again refuses again.
    EXPECT_FALSE(SceneLoader(w.world()).LoadTemplate("LoopB"));
    // The limits themselves are still accepted: layer 31 and the smallest 32-bit integer.
    auto fine = SceneLoader(w.world()).LoadSceneText(
        R"({"objects": [{"name": "A", "layer": 31, "components": [{"type": "Holder", "fields": {"count": -2147483648}}]}]})",
        "inline");
    ASSERT_TRUE(fine) << fine.error();
    // The literal is wider than int, because 2147483648 is typed before the minus applies. The
    // comparison widens count, so a wrapped value would not pass.
    EXPECT_EQ(fine.value()[0]->GetComponent<Holder>()->count, -2147483648);
}

TEST_F(SceneLoaderTest, OnlyRegularSceneFilesAreRead) {
    // Reading /dev/zero never reaches an end, so the kind of file has to be checked before its
    // contents are read.
    auto device = SceneLoader(w.world()).LoadScene("/dev/zero");
    ASSERT_FALSE(device);
    EXPECT_EQ(device.error(), "/dev/zero: not a regular file");
}
