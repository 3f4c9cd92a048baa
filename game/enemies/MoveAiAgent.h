// Click-to-move for a navigation agent: a tap or a left click on the map sends the agent to
// the point under the pointer.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class NavMeshAgent;
}  // namespace engine

namespace game {

class MoveAiAgent : public engine::Component {
public:
    engine::Ref<engine::Camera> mapCam;
    engine::Ref<engine::NavMeshAgent> agent;

    void Update() override;
};

}  // namespace game
