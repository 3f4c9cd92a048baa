// A station along the track: announces the train's arrival once per run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace game {

class StationArrival : public engine::Component {
public:
    engine::Ref<engine::Text> NotificationText;

    void OnTriggerEnter(engine::Collider& other) override;
    void HideNotification();
};

}  // namespace game
