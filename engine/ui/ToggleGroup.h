// Toggles of one group are exclusive: turning one on turns the others off. Without
// `allowSwitchOff` the one that is on cannot be turned off by a press.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    void SetAllTogglesOff();
    // Called by toggles as they are enabled, disabled and turned on.
    void Register(Toggle& toggle);
    void Unregister(Toggle& toggle);
    void NotifyToggleOn(Toggle& toggle);

private:
    std::vector<Ref<Toggle>> mToggles;
};

}  // namespace engine
