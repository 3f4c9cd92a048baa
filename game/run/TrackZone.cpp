/*
 * Stateless helpers that take the calling zone as the reporter, so a missing reference is reported
 * under that zone's name. The signal functions are built on SetLamp, and their false result tells
 * the caller that at least one lamp was not switched.
 */
#include "game/run/TrackZone.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"
#include "game/run/GameManager.h"

namespace game::track_zone {

namespace {
// Child positions under a signal post, so reordering a post's children swaps its lamps.
constexpr int kGreenLamp = 0;
constexpr int kRedLamp = 1;
}  // namespace

GameManager* FindRunController() {
    engine::GameObject* object = engine::GameObject::Find("GamePlayManager");
    // Null both when the object is absent and when it lacks the controller; callers check before
    // use.
    return object ? object->GetComponent<GameManager>() : nullptr;
}

bool Notify(const engine::Component& zone, engine::Text* line, std::string_view field,
            std::string_view text) {
    if (!line) {
        ReportMissing(zone, field);
        return false;
    }
    line->text = std::string(text);
    return true;
}

void Disarm(engine::Component& zone) {
    auto* box = zone.GetComponent<engine::BoxCollider>();
    if (!box) {
        ReportMissing(zone, "BoxCollider");
        return;
    }
    // Only the collider goes off; the object stays active, so a zone can still take down its
    // notification later.
    box->SetEnabled(false);
}

bool SetLamp(const engine::Component& zone, engine::GameObject* signal, std::string_view field,
             int lamp, bool lit) {
    if (!signal) {
        ReportMissing(zone, field);
        return false;
    }
    // A post with one child has only index 0: asking for lamp 1 fails here and is reported as
    // "TrafficSignal1 child 1 (red lamp)".
    if (lamp >= signal->transform().childCount()) {
        ReportMissing(zone, fmt::format("{} child {} ({} lamp)", field, lamp,
                                        lamp == kRedLamp ? "red" : "green"));
        return false;
    }
    signal->transform().GetChild(lamp)->gameObject().SetActive(lit);
    return true;
}

bool SetSignalsRed(const engine::Component& zone, engine::GameObject* first,
                   engine::GameObject* second) {
    // The && chain stops at the first failure and undoes nothing. If the second post lacks its red
    // lamp, the first already shows red and both green lamps stay as they were.
    return SetLamp(zone, first, "TrafficSignal1", kRedLamp, true) &&
           SetLamp(zone, second, "TrafficSignal2", kRedLamp, true) &&
           SetLamp(zone, first, "TrafficSignal1", kGreenLamp, false) &&
           SetLamp(zone, second, "TrafficSignal2", kGreenLamp, false);
}

bool SetSignalsGreen(const engine::Component& zone, engine::GameObject* first,
                     engine::GameObject* second) {
    // Red lamps go off before green ones come on, so a missing red lamp on either post ends the
    // chain before a green one is lit.
    return SetLamp(zone, first, "TrafficSignal1", kRedLamp, false) &&
           SetLamp(zone, second, "TrafficSignal2", kRedLamp, false) &&
           SetLamp(zone, first, "TrafficSignal1", kGreenLamp, true) &&
           SetLamp(zone, second, "TrafficSignal2", kGreenLamp, true);
}

}  // namespace game::track_zone
