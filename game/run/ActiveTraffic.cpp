/*
 * A collider tagged "Train" shows the warning, disarms the zone, releases the Traffic group and
 * turns the signals red, in that order. Delayed calls by name later blank the text and turn the
 * signals green. Each step that can fail returns early, leaving the earlier ones in effect.
 */
#include "game/run/ActiveTraffic.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"
#include "game/run/TrackZone.h"

namespace game {

IRONWAY_COMPONENT(ActiveTraffic) {
    r.field("Traffic", &ActiveTraffic::Traffic);
    r.field("NotificationText", &ActiveTraffic::NotificationText);
    r.field("TrafficTime", &ActiveTraffic::TrafficTime);
    r.field("TrafficSignal1", &ActiveTraffic::TrafficSignal1);
    r.field("TrafficSignal2", &ActiveTraffic::TrafficSignal2);
    r.method("HideNotification", &ActiveTraffic::HideNotification);
    r.method("ActiveGreenLight", &ActiveTraffic::ActiveGreenLight);
}

void ActiveTraffic::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Train")) return;
    if (!track_zone::Notify(*this, NotificationText.get(), "NotificationText", "Apply Break!")) {
        return;
    }
    // Scheduled ahead of the checks below, so the warning clears after two seconds even when
    // Traffic or a signal is missing.
    Invoke("HideNotification", 2.0f);
    track_zone::Disarm(*this);
    if (!Traffic) {
        ReportMissing(*this, "Traffic");
        return;
    }
    Traffic->SetActive(true);
    if (!track_zone::SetSignalsRed(*this, TrafficSignal1.get(), TrafficSignal2.get())) return;
    // Reached only once the signals have turned red; a TrafficTime of 10 turns them green 10
    // seconds after this call.
    Invoke("ActiveGreenLight", static_cast<float>(TrafficTime));
}

void ActiveTraffic::HideNotification() {
    track_zone::Notify(*this, NotificationText.get(), "NotificationText", "");
}

void ActiveTraffic::ActiveGreenLight() {
    track_zone::SetSignalsGreen(*this, TrafficSignal1.get(), TrafficSignal2.get());
}

}  // namespace game
