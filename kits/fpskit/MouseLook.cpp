/*
 * Splits the look input over two transforms: yaw turns the body about the world's vertical, and
 * pitch is written to the view as a clamped local angle.
 */
#include "kits/fpskit/MouseLook.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "kits/touch/Input.h"

namespace fpskit {

IRONWAY_COMPONENT(MouseLook) {
    r.field("sensitivity", &MouseLook::sensitivity);
    r.field("minimumPitch", &MouseLook::minimumPitch);
    r.field("maximumPitch", &MouseLook::maximumPitch);
    r.field("body", &MouseLook::body);
    r.field("view", &MouseLook::view);
}

void MouseLook::Update() {
    if (!body && !view) return;
    const float yaw = touch::Input::GetAxis("Mouse X") * sensitivity;
    const float pitch =
        touch::Input::GetAxis("Mouse Y") * sensitivity * (invertPitch ? -1.0f : 1.0f);
    if (body && yaw != 0.0f) body->Rotate({0.0f, yaw, 0.0f}, engine::Space::World);
    if (view) {
        // The running angle lives in mPitch, so the limits apply to the total. At sensitivity 2, a
        // "Mouse Y" of 3 takes it from 0 to -6, or to 6 when inverted.
        mPitch = std::clamp(mPitch - pitch, minimumPitch, maximumPitch);
        engine::Vector3 angles = view->localEulerAngles();
        // Without a body, the view takes the yaw as well.
        view->SetLocalEulerAngles({mPitch, body ? angles.y : angles.y + yaw, angles.z});
    }
}

}  // namespace fpskit
