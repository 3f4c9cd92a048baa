// A road crossing: the player's train passing it sets both signals red and lets the road's
// traffic drive across; the signals turn green again after their time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class ActiveTraffic : public engine::Component {
public:
    // The road's vehicles, hidden until released.
    engine::Ref<engine::GameObject> Traffic;
    engine::Ref<engine::Text> NotificationText;
    // Seconds the signals stay red.
    int TrafficTime = 0;
    // Signal posts: child 0 the green lamp, child 1 the red lamp.
    engine::Ref<engine::GameObject> TrafficSignal1;
    engine::Ref<engine::GameObject> TrafficSignal2;

    void OnTriggerEnter(engine::Collider& other) override;
    void HideNotification();
    void ActiveGreenLight();
};

}  // namespace game
