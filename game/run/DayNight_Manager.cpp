/*
 * Both switches run the same three steps with opposite values: set the sky by name, then show one
 * group and hide the other. The steps are independent, so a missing piece is logged and the rest
 * still change.
 */
#include "game/run/DayNight_Manager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/graphics/RenderSettings.h"
#include "game/core/MissingReference.h"

namespace game {

IRONWAY_COMPONENT(DayNight_Manager) {
    r.field("daySkybox", &DayNight_Manager::daySkybox);
    r.field("nightSkybox", &DayNight_Manager::nightSkybox);
    r.field("day", &DayNight_Manager::day);
    r.field("night", &DayNight_Manager::night);
    r.method("SwitchToDay", &DayNight_Manager::SwitchToDay);
    r.method("SwitchToNight", &DayNight_Manager::SwitchToNight);
}

// Without RenderSettings the old sky remains, yet the caller goes on to switch the groups.
void DayNight_Manager::SetSky(const std::string& sky) {
    if (auto* settings = engine::RenderSettings::current())
        settings->SetSkybox(sky);
    else
        engine::LogError("DayNight_Manager: the scene has no RenderSettings; the sky stays");
}

// The field name is passed in so that the report says which of the two groups is unset.
void DayNight_Manager::Show(engine::GameObject* group, bool shown, const char* field) {
    if (group)
        group->SetActive(shown);
    else
        ReportMissing(*this, field);
}

void DayNight_Manager::SwitchToDay() {
    SetSky(daySkybox);
    Show(day.get(), true, "day");
    Show(night.get(), false, "night");
}

void DayNight_Manager::SwitchToNight() {
    SetSky(nightSkybox);
    Show(day.get(), false, "day");
    Show(night.get(), true, "night");
}

}  // namespace game
