// Switches the run between day and night: the sky, and the groups of lights and props that
// belong to each.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class DayNight_Manager : public engine::Component {
public:
    // The scene's skies by day and by night, by name.
    std::string daySkybox = "Day";
    std::string nightSkybox = "Night";
    // Shown only by day / only by night.
    engine::Ref<engine::GameObject> day;
    engine::Ref<engine::GameObject> night;

    void SwitchToDay();
    void SwitchToNight();

private:
    void SetSky(const std::string& sky);
    void Show(engine::GameObject* group, bool shown, const char* field);
};

}  // namespace game
