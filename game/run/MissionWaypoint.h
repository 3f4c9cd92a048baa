// The on-screen marker of the mission target: follows the target's place on the screen, keeps
// to the screen's edges (the side away from a target behind the view), and shows the distance.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace game {

class MissionWaypoint : public engine::Component {
public:
    engine::Ref<engine::Image> img;
    // May be unset: the marker then stays where it is.
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Text> meter;
    // Added to the target's position before it is put on the screen.
    engine::Vector3 offset{0.0f};

    // The marker that started last.
    static engine::Ref<MissionWaypoint> instance;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace game
