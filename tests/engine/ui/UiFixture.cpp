/*
 * Registers the probe's methods under the names that scene JSON binds to, and turns JSON text into
 * active objects in the fixture's world.
 */
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include "engine/core/Registry.h"

namespace ui_test {

IRONWAY_COMPONENT(UiProbe) {
    r.method("Ping", &UiProbe::Ping);
    r.method("Add", &UiProbe::Add);
    r.method("Flag", &UiProbe::Flag);
}

void UiFixture::Load(const std::string& json) {
    engine::SceneLoader loader(w.world());
    auto roots = loader.LoadSceneText(json, "ui-test");
    // On a loader error this leaves Load before anything is activated, but the calling test goes
    // on.
    ASSERT_TRUE(roots) << roots.error();
    w.world().ActivateLoaded(roots.value());
}

}  // namespace ui_test
