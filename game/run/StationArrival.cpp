/*
 * Shows the arrival text when the train enters, schedules its removal two seconds later and
 * switches the trigger off.
 */
#include "game/run/StationArrival.h"

#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/run/TrackZone.h"

namespace game {

IRONWAY_COMPONENT(StationArrival) {
    r.field("NotificationText", &StationArrival::NotificationText);
    r.method("HideNotification", &StationArrival::HideNotification);
}

void StationArrival::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Train")) return;
    // Without a text line the zone stays armed, so a later entry tries again.
    if (!track_zone::Notify(*this, NotificationText.get(), "NotificationText",
                            "Station Arrival!")) {
        return;
    }
    Invoke("HideNotification", 2.0f);
    track_zone::Disarm(*this);
}

void StationArrival::HideNotification() {
    // An empty text clears the line while its object stays active.
    track_zone::Notify(*this, NotificationText.get(), "NotificationText", "");
}

}  // namespace game
