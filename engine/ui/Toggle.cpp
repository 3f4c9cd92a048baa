#include "engine/ui/Toggle.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(Toggle) {
    r.base<Selectable>();
    r.property<bool>(
        "isOn", [](const Toggle& t) { return t.isOn(); },
        [](Toggle& t, const bool& on) { t.SetIsOnWithoutNotify(on); });
    r.field("graphic", &Toggle::graphic);
    r.field("onValueChanged", &Toggle::onValueChanged);
}

void Toggle::SetIsOn(bool on) {
    if (mIsOn == on) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    mIsOn = on;
    ShowGraphic();
}

void Toggle::OnPointerClick(const PointerEvent&) {
    if (IsInteractable()) SetIsOn(!mIsOn);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get()) g->SetEnabled(mIsOn);
}

}  // namespace engine
