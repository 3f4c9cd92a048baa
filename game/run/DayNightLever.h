// The clickable lever that flips the run between day and night.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DayNight_Manager;

class DayNightLever : public engine::Component {
public:
    engine::Ref<DayNight_Manager> manager;
    // Which state the lever last set; the first click brings the day.
    bool isDay = false;

    void OnMouseDown() override;
};

}  // namespace game
