/*
 * Holds an on/off state, shows or hides a graphic to match and keeps its group informed. SetIsOn
 * stores the state, has the group switch the others off and only then runs its own event, so the
 * others report first.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(Toggle) {
    r.base<Selectable>();
    r.property<bool>(
        "isOn", [](const Toggle& t) { return t.isOn(); },
        [](Toggle& t, const bool& on) { t.SetIsOnWithoutNotify(on); });
    r.field("graphic", &Toggle::graphic);
    r.field("group", &Toggle::group);
    r.field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::OnEnable() {
    if (ToggleGroup* g = group.get()) {
        g->Register(*this);
        // A toggle enabled while on takes over the group: the others go off and run their events,
        // while its own does not run.
        if (mIsOn) g->NotifyToggleOn(*this);
    }
    ShowGraphic();
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group.get()) g->Unregister(*this);
}

void Toggle::SetIsOn(bool on) {
    if (mIsOn == on) return;
    // An inactive or disabled toggle changes freely, without its group; OnEnable settles the
    // matter later.
    ToggleGroup* g = isActiveAndEnabled() ? group.get() : nullptr;
    // In a group, the one toggle that is on stays on unless the group lets it go.
    if (!on && g && !g->allowSwitchOff) return;
    SetIsOnWithoutNotify(on);
    if (on && g) g->NotifyToggleOn(*this);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    mIsOn = on;
    ShowGraphic();
}

void Toggle::SwitchOffByGroup() {
    if (!mIsOn) return;
    SetIsOnWithoutNotify(false);
    onValueChanged.Invoke(false);
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!mIsOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(mIsOn);
}

}  // namespace engine
