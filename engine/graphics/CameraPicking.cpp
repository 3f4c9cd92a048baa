// What the pointer points at in the 3-D scene.
#include "engine/graphics/CameraPicking.h"

#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiSystem.h"

namespace engine {

GameObject* PickObjectAt(const Vector2& screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Ray ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    RaycastHit hit;
    // The ray already starts on the near plane, so the far plane is that much closer: 1000 - 0.3
    // leaves 999.7. Crossed planes give 0, not a negative reach.
    float reach = std::max(camera->farClipPlane - camera->nearClipPlane, 0.0f);
    if (!Physics::Raycast(ray, hit, reach)) return nullptr;
    return hit.collider ? &hit.collider->gameObject() : nullptr;
}

namespace {
// The flag exists only so that the lambda runs during static initialisation.
[[maybe_unused]] const bool kInstalled = [] {
    UiSystem::SetColliderPick(&PickObjectAt);
    return true;
}();
}  // namespace

}  // namespace engine
