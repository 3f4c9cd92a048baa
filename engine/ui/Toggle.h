// An on/off switch. Its `graphic` (a check mark) is shown while it is on; a change runs its
// value-changed event with the new state. In a `group`, at most one toggle is on.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle : public Selectable {
public:
    Ref<Graphic> graphic;
    Ref<ToggleGroup> group;
    UiEvent<bool> onValueChanged;

    bool isOn() const { return mIsOn; }
    // Runs the event only when the state changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(const PointerEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class ToggleGroup;
    // The group turns the others off, whether or not it lets a press do so.
    void SwitchOffByGroup();
    void ShowGraphic();
    bool mIsOn = true;
};

}  // namespace engine
