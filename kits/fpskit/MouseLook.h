// The kit's mouse look: turns the body left and right and the view up and down with the
// "Mouse X" and "Mouse Y" axes. The player's death switches it off and getting up back on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace fpskit {

class MouseLook : public engine::Component {
public:
    // Degrees turned per unit of the mouse axes.
    float sensitivity = 2.0f;
    // How far the view may look down (negative) and up, in degrees.
    float minimumPitch = -85.0f;
    float maximumPitch = 85.0f;
    // What turns: the body about the vertical, the view about its own right axis. Either may
    // be unset when a character's own controller turns it.
    engine::Ref<engine::Transform> body;
    engine::Ref<engine::Transform> view;
    // The player's invert-look option (the game sets it from its stored options).
    bool invertPitch = false;

    void Update() override;

private:
    float mPitch = 0.0f;
};

}  // namespace fpskit
