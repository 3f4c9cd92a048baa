/*
 * A click calls the switch opposite to isDay and then flips the flag, so successive clicks
 * alternate; with no manager the flag keeps its value and the click is merely reported.
 */
#include "game/run/DayNightLever.h"

#include "engine/core/Registry.h"
#include "game/core/MissingReference.h"
#include "game/run/DayNight_Manager.h"

namespace game {

IRONWAY_COMPONENT(DayNightLever) {
    r.field("manager", &DayNightLever::manager);
    r.field("isDay", &DayNightLever::isDay);
    r.method("OnMouseDown", &DayNightLever::OnMouseDown);
}

void DayNightLever::OnMouseDown() {
    if (!manager) {
        ReportMissing(*this, "manager");
        return;
    }
    if (isDay)
        manager->SwitchToNight();
    else
        manager->SwitchToDay();
    isDay = !isDay;
}

}  // namespace game
