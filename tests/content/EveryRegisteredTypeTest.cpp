// One check over every registered thing: each component type wakes, runs and dumps from its
// default fields, and each field takes back the value it dumps.
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/Registry.h"
#include "engine/harness/StateDump.h"
#include "tests/support/TestWorld.h"

using namespace engine;
using testing_support::TestWorld;

namespace {

class RoundTrip final : public FieldContext {
public:
    explicit RoundTrip(World& world) : mWorld(world) {}
    void ResolveObject(const std::string& path, std::function<void(GameObject*)> assign) override {
        assign(mWorld.FindByPath(path));
    }
    GameObject* FindNow(const std::string& path) override { return mWorld.FindByPath(path); }

private:
    World& mWorld;
};

}  // namespace

TEST(EveryRegisteredType, WakesRunsAndDumpsFromDefaults) {
    for (const auto& type : Registry::Get().types()) {
        if (!type->create) continue;  // a plain struct
        SCOPED_TRACE(type->name);
        TestWorld w;
        GameObject* object = w.Create(type->name);
        Component* component = object->AddComponent(*type);
        ASSERT_NE(component, nullptr);
        Ref<Component> alive(component);
        w.Frames(3);
        // A timed self-removal with its default delay of 0 takes its object away at once.
        if (!alive) continue;
        json dumped = DumpState(w.world());
        RoundTrip ctx(w.world());
        for (const FieldInfo* field : type->AllFields()) {
            json value = field->get(type->self(component));
            EXPECT_NO_THROW(field->set(type->self(component), value, ctx)) << field->name;
            EXPECT_EQ(field->get(type->self(component)), value) << field->name;
        }
        Destroy(object);
        w.Frames(1);
    }
}
