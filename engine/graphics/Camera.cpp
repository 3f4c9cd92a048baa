// A view into the scene.
#include "engine/graphics/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/graphics/SceneGraphics.h"
#include "engine/ui/Screen.h"

namespace engine {

IRONWAY_COMPONENT(Camera) {
    r.field("fieldOfView", &Camera::fieldOfView);
    r.field("nearClipPlane", &Camera::nearClipPlane);
    r.field("farClipPlane", &Camera::farClipPlane);
    r.field("depth", &Camera::depth);
    r.field("clearColor", &Camera::clearColor);
    r.property<std::string>(
        "clearFlags", [](const Camera& c) { return c.clearFlags; },
        [](Camera& c, const std::string& flags) {
            // Checked before the assignment, so a bad value throws and leaves the old flags in
            // place.
            if (flags != "Skybox" && flags != "SolidColor") {
                throw FieldError("clearFlags must be \"Skybox\" or \"SolidColor\", got \"" + flags +
                                 "\"");
            }
            c.clearFlags = flags;
        });
}

Camera* Camera::main() {
    SceneGraphics* g = SceneGraphics::current();
    if (!g) return nullptr;
    // Two passes, so that a tagged camera wins even when an untagged one was added before it.
    if (Camera* tagged = g->cameras.FindFirst(
            [](Camera& c) { return c.gameObject().CompareTag("MainCamera"); })) {
        return tagged;
    }
    return g->cameras.FindFirst([](Camera&) { return true; });
}

void Camera::OnEnable() {
    // Being in this list is what makes a camera visible to main(), and OnDisable takes it out
    // again. A world without graphics has no list to join.
    if (auto* g = world().system<SceneGraphics>()) g->cameras.Add(this);
}

void Camera::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->cameras.Remove(this);
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Matrix4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Built from position and rotation alone, so a scaled parent cannot stretch the view.
    Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // Our frame looks down +Z; the GPU's view space looks down -Z.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix() const {
    // The projection divides by the near distance and by the gap between the planes, so both are
    // kept above zero. With near 0.3 and far 0.1, far becomes 0.3003.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    float fov = math::Clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(fov * math::kDeg2Rad, aspect(), nearPlane, farPlane);
}

Matrix4 Camera::viewProjectionMatrix() const {
    return projectionMatrix() * worldToCameraMatrix();
}

Vector3 Camera::WorldToViewportPoint(const Vector3& worldPoint) const {
    Vector4 clip = viewProjectionMatrix() * Vector4(worldPoint, 1.0f);
    // Distance along the view direction, positive in front, as game code expects.
    Vector3 local = glm::inverse(transform().rotation()) * (worldPoint - transform().position());
    // A point level with the camera has w near 0 and no place on screen; the middle is returned
    // instead of dividing. Behind the camera w is negative and x and y come out mirrored, so
    // callers must look at the sign of z first.
    if (std::fabs(clip.w) < 1e-8f) return {0.5f, 0.5f, local.z};
    return {clip.x / clip.w * 0.5f + 0.5f, clip.y / clip.w * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& worldPoint) const {
    Vector3 v = WorldToViewportPoint(worldPoint);
    return {v.x * Screen::width(), v.y * Screen::height(), v.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewportPoint) const {
    // Half the view's height at distance 1, with the same clamp as projectionMatrix so that rays
    // agree with the picture. At 60 degrees it is 0.577: viewport y 1 gives local y 0.577, and y
    // 0.5 gives 0.
    float tanHalf = std::tan(math::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad);
    Vector3 local((viewportPoint.x * 2.0f - 1.0f) * tanHalf * aspect(),
                  (viewportPoint.y * 2.0f - 1.0f) * tanHalf, 1.0f);
    // Left unnormalised: its part along the view is 1, so multiplying by nearClipPlane below lands
    // on the near plane even towards the corners.
    Vector3 direction = transform().rotation() * local;
    Ray ray(transform().position(), direction);
    // Rays start on the near plane, as picking against geometry behind it makes no sense.
    ray.origin += direction * nearClipPlane;
    return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screenPoint) const {
    return ViewportPointToRay(
        {screenPoint.x / Screen::width(), screenPoint.y / Screen::height(), screenPoint.z});
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screenPoint) const {
    // Undoes WorldToScreenPoint. At 90 degrees tanHalf is 1, so the top edge of the screen with z
    // 10 lies 10 units above the view axis; z 0 gives the camera's own position.
    float tanHalf = std::tan(math::Clamp(fieldOfView, 1.0f, 179.0f) * 0.5f * math::kDeg2Rad);
    float vx = screenPoint.x / Screen::width() * 2.0f - 1.0f;
    float vy = screenPoint.y / Screen::height() * 2.0f - 1.0f;
    Vector3 local(vx * tanHalf * aspect() * screenPoint.z, vy * tanHalf * screenPoint.z,
                  screenPoint.z);
    return transform().position() + transform().rotation() * local;
}

}  // namespace engine
