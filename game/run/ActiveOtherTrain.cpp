/*
 * A collider tagged "Train" starts the other train first, then shows the warning, disarms the zone
 * and turns the signals red. Two delayed calls finish the sequence: one clears the warning text
 * and one brings the signals back to green. A missing reference ends the sequence at that step,
 * and what was done before it stays done.
 */
#include "game/run/ActiveOtherTrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"
#include "game/run/TrackZone.h"
#include "game/run/TrainManager.h"

namespace game {

IRONWAY_COMPONENT(ActiveOtherTrain) {
    r.field("Train", &ActiveOtherTrain::Train);
    r.field("NotificationText", &ActiveOtherTrain::NotificationText);
    r.field("TrainPassingTime", &ActiveOtherTrain::TrainPassingTime);
    r.field("TrainSpeed", &ActiveOtherTrain::TrainSpeed);
    r.field("TrafficSignal1", &ActiveOtherTrain::TrafficSignal1);
    r.field("TrafficSignal2", &ActiveOtherTrain::TrafficSignal2);
    // OnTriggerEnter passes these same two strings to Invoke, so renaming either method means
    // changing both places.
    r.method("HideNotification", &ActiveOtherTrain::HideNotification);
    r.method("ActiveGreenLight", &ActiveOtherTrain::ActiveGreenLight);
}

void ActiveOtherTrain::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Train")) return;
    if (!Train) {
        ReportMissing(*this, "Train");
        return;
    }
    // The speed goes in before the routine starts, so the routine never begins with the old value.
    Train->Speed = TrainSpeed;
    Train->RunStartRoutine();
    if (!track_zone::Notify(*this, NotificationText.get(), "NotificationText", "Apply Break!")) {
        return;
    }
    Invoke("HideNotification", 2.0f);
    track_zone::Disarm(*this);
    // When this fails no green call is scheduled, but the text still clears because
    // HideNotification is already pending.
    if (!track_zone::SetSignalsRed(*this, TrafficSignal1.get(), TrafficSignal2.get())) return;
    Invoke("ActiveGreenLight", static_cast<float>(TrainPassingTime));
}

void ActiveOtherTrain::HideNotification() {
    track_zone::Notify(*this, NotificationText.get(), "NotificationText", "");
}

void ActiveOtherTrain::ActiveGreenLight() {
    track_zone::SetSignalsGreen(*this, TrafficSignal1.get(), TrafficSignal2.get());
}

}  // namespace game
