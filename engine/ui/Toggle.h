// An on/off switch. Its `graphic` (a check mark) is shown while it is on; a change runs its
// value-changed event with the new state.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return mIsOn; }
    // Runs the event only when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override { ShowGraphic(); }

private:
    void ShowGraphic();
    bool mIsOn = true;
};

}  // namespace engine
