/*
 * Shows a gun button while the player stands in a trigger zone and hides it on leaving. Both
 * handlers ignore objects not tagged Player and look the button up by index in the shared run
 * controller.
 */
#include "game/weapons/GunTrigger.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "game/run/GameManager.h"

namespace game {

IRONWAY_COMPONENT(GunTrigger) {
    r.field("g", &GunTrigger::g);
}

// Null means no controller, an index outside the list or an empty entry, so callers test the
// result.
engine::GameObject* GunTrigger::Button() const {
    GameManager* run = GameManager::instance.get();
    if (!run) return nullptr;
    if (g < 0 || g >= static_cast<int>(run->GUNBUTTON.size())) {
        engine::LogError(fmt::format("GunTrigger on \"{}\": GUNBUTTON has no entry {} ({} entries)",
                                     gameObject().name(), g, run->GUNBUTTON.size()));
        return nullptr;
    }
    return run->GUNBUTTON[g].get();
}

void GunTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    engine::Log(std::to_string(g));
    GameManager* run = GameManager::instance.get();
    if (!run) {
        engine::LogError("GunTrigger: no run controller; no gun button to offer");
        return;
    }
    // Clears the other zones' buttons first. Entering zone 1 before leaving zone 0 shows button 1,
    // and the later exit hides only button 0.
    for (auto& button : run->GUNBUTTON) {
        if (button) button->SetActive(false);
    }
    if (engine::GameObject* button = Button()) button->SetActive(true);
}

void GunTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (engine::GameObject* button = Button()) button->SetActive(false);
}

}  // namespace game
