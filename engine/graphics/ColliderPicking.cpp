// Pressing the pointer on an object's collider: the main camera's ray through the point,
// the first collider it hits gets OnMouseDown (through the widgets' pointer handling).
#include "engine/core/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

GameObject* PickCollider(const Vector2& screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    Ray ray = camera->ScreenPointToRay(Vector3(screenPoint, 0.0f));
    RaycastHit hit;
    if (!Physics::Raycast(ray, hit, camera->farClipPlane)) return nullptr;
    return hit.collider ? &hit.collider->gameObject() : nullptr;
}

const bool kPickingInstalled = (UiSystem::SetColliderPick(&PickCollider), true);

}  // namespace
}  // namespace engine
