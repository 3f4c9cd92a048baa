// A signal crossing: the player's train passing it sets both signals red and starts the other
// train across the line; the signals turn green again once it has had time to pass.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class TrainManager;

class ActiveOtherTrain : public engine::Component {
public:
    engine::Ref<TrainManager> Train;
    engine::Ref<engine::Text> NotificationText;
    // Seconds the signals stay red.
    int TrainPassingTime = 0;
    // Speed given to the other train.
    float TrainSpeed = 0.0f;
    // Signal posts: child 0 the green lamp, child 1 the red lamp.
    engine::Ref<engine::GameObject> TrafficSignal1;
    engine::Ref<engine::GameObject> TrafficSignal2;

    void OnTriggerEnter(engine::Collider& other) override;
    void HideNotification();
    void ActiveGreenLight();
};

}  // namespace game
