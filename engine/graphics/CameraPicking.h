// What the pointer points at in the 3-D scene: the main camera's ray through a screen point,
// cast into the physics world. Installed as the widgets' collider pick, so a press that no
// widget catches reaches the object under it (OnMouseDown), in the client and headless alike.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class GameObject;

// The object whose collider is under the screen point (pixels, origin bottom-left) seen by
// the main camera within its far plane; null without a camera or a hit.
GameObject* PickObjectAt(const Vector2& screenPoint);

}  // namespace engine
