/*
 * Keeps references to the toggles that are enabled and switches the others off when one goes on.
 * The switching goes through each toggle, which updates its graphic and runs its own event.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/ui/Toggle.h"

namespace engine {

IRONWAY_COMPONENT(ToggleGroup) {
    r.field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(mToggles.begin(), mToggles.end(),
                       [](const Ref<Toggle>& t) { return t && t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff() {
    // Walks a copy because listeners may register or unregister toggles meanwhile.
    // `allowSwitchOff` is not consulted.
    for (Ref<Toggle> t : std::vector<Ref<Toggle>>(mToggles)) {
        if (t) t->SwitchOffByGroup();
    }
}

void ToggleGroup::Register(Toggle& toggle) {
    for (const Ref<Toggle>& t : mToggles) {
        if (t.get() == &toggle) return;
    }
    mToggles.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
    // Entries whose toggle is gone are dropped as well.
    std::erase_if(mToggles, [&](const Ref<Toggle>& t) { return !t || t.get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    // Copies: a listener may change the group while it is being switched.
    for (Ref<Toggle> t : std::vector<Ref<Toggle>>(mToggles)) {
        if (t && t.get() != &toggle) t->SwitchOffByGroup();
    }
}

}  // namespace engine
