// The registry: fields and methods by name, inherited from a registered base, and calls by
// name that convert their arguments or refuse with a line saying why.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class RegistryProbe : public Component {
public:
    void Add(int amount) { count += amount; }
    int count = 0;
};

class LabelledRegistryProbe : public RegistryProbe {
public:
    void Rename(std::string text) { label = std::move(text); }
    std::string label;
};

IRONWAY_COMPONENT(RegistryProbe) {
    r.field("count", &RegistryProbe::count);
    r.method("Add", &RegistryProbe::Add);
}

IRONWAY_COMPONENT(LabelledRegistryProbe) {
    // Links the two types, so look-ups on this one reach count and Add without their being
    // registered again; the lines below add just its own members.
    r.base<RegistryProbe>();
    r.field("label", &LabelledRegistryProbe::label);
    r.method("Rename", &LabelledRegistryProbe::Rename);
}

}  // namespace

TEST(Registry, ADerivedTypeFindsItsBasesFieldsAndMethodsBasesFirst) {
    const TypeInfo* type = Registry::Get().Find("LabelledRegistryProbe");
    ASSERT_NE(type, nullptr);
    ASSERT_NE(type->base(), nullptr);
    EXPECT_EQ(type->base()->name, "RegistryProbe");
    EXPECT_TRUE(type->IsA(*type->base()));
    // IsA goes one way: the derived type is its base, but the base is not the derived type.
    EXPECT_FALSE(type->base()->IsA(*type));
    std::vector<std::string> fields;
    for (const FieldInfo* f : type->AllFields()) fields.push_back(f->name);
    EXPECT_EQ(fields, (std::vector<std::string>{"count", "label"}));
    EXPECT_NE(type->FindMethod("Add", 1), nullptr);
    // The argument count is part of the look-up, so Add with two arguments is not found although
    // the name exists.
    EXPECT_EQ(type->FindMethod("Add", 2), nullptr);
    EXPECT_EQ(type->FindField("missing"), nullptr);
}

TEST(Registry, CallsByNameConvertTheirArgumentsOrRefuseSayingWhy) {
    TestWorld w;
    auto* probe = w.CreateWith<LabelledRegistryProbe>("Probe");
    EXPECT_TRUE(CallMethod(*probe, "Add", {3}));
    EXPECT_TRUE(CallMethod(*probe, "Rename", {"north"}));
    EXPECT_EQ(probe->count, 3);
    EXPECT_EQ(probe->label, "north");
    struct Case {
        const char* method;
        std::vector<nlohmann::json> args;
        const char* logged;  // the start of the error line
    };
    // The first two fail in the look-up, by count and by name. The third finds Add but cannot turn
    // "three" into an int, so its line starts with type and method instead. Just the start is
    // compared, which leaves the wording of the conversion error free.
    const Case refused[] = {
        {"Add", {}, "LabelledRegistryProbe has no method Add taking 0 argument(s)"},
        {"Jump", {1}, "LabelledRegistryProbe has no method Jump taking 1 argument(s)"},
        {"Add", {"three"}, "LabelledRegistryProbe.Add: "},
    };
    for (const Case& c : refused) {
        EXPECT_FALSE(CallMethod(*probe, c.method, c.args)) << c.logged;
        EXPECT_EQ(LogLines().back().text.rfind(c.logged, 0), 0u) << LogLines().back().text;
    }
    // Still 3 from the first call: a refused call does not run the method.
    EXPECT_EQ(probe->count, 3);
}
