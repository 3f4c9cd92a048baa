// The kit's camera companion: names the character the camera belongs to, so that anything
// holding the main camera can find its player.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace fpskit {

class CameraControl : public engine::Component {
public:
    // The object that carries the kit's player.
    engine::Ref<engine::GameObject> playerObj;
};

}  // namespace fpskit
