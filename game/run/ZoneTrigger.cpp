/*
 * Switches on the banner held by the GameManager and schedules its hiding. Two paths lead to
 * RaiseAlert: a sphere test repeated in Update, which a flag limits to one alert, and the trigger
 * callback for enemies, which has no such limit. The banner is looked up afresh for showing and
 * for hiding, so either step copes with its absence.
 */
#include "game/run/ZoneTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"

namespace game {

IRONWAY_COMPONENT(ZoneTrigger) {
    r.field("playerInSightRange", &ZoneTrigger::playerInSightRange);
    r.field("sightRange", &ZoneTrigger::sightRange);
    r.field("whatIsPlayer", &ZoneTrigger::whatIsPlayer);
    r.field("Ispanel", &ZoneTrigger::Ispanel);
    r.method("test", &ZoneTrigger::test);
}

namespace {
constexpr float kAlertSeconds = 5.0f;

engine::GameObject* AlertBanner(const engine::Component& zone) {
    GameManager* gm = GameManager::instance.get();
    if (!gm) {
        ReportMissing(zone, "GameManager.instance");
        return nullptr;
    }
    // A missing banner is reported here and still returned as null, so callers must test the
    // result.
    if (!gm->alert) ReportMissing(zone, "GameManager.alert");
    return gm->alert.get();
}
}  // namespace

void ZoneTrigger::Update() {
    playerInSightRange =
        engine::Physics::CheckSphere(transform().position(), sightRange, whatIsPlayer.value);
    // Ispanel is set before the alert is raised and is not cleared when the player leaves, so
    // coming back raises nothing.
    if (playerInSightRange && !Ispanel) {
        Ispanel = true;
        RaiseAlert();
    }
}

void ZoneTrigger::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject().CompareTag("enemy")) RaiseAlert();
}

void ZoneTrigger::RaiseAlert() {
    engine::GameObject* banner = AlertBanner(*this);
    if (!banner) return;
    banner->SetActive(true);
    Invoke("test", kAlertSeconds);
}

void ZoneTrigger::test() {
    if (engine::GameObject* banner = AlertBanner(*this)) banner->SetActive(false);
}

}  // namespace game
