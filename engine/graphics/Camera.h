// A view into the scene: perspective projection, clip planes, draw order and clear colour,
// and the conversions between screen pixels and world space that game code uses.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;  // cameras draw in ascending depth; the highest is drawn last
    Color clearColor{0.19f, 0.3f, 0.47f, 1.0f};
    // "Skybox" draws the scene's sky behind everything; "SolidColor" clears to clearColor.
    std::string clearFlags = "Skybox";

    // The enabled camera tagged "MainCamera", else the first enabled camera; null if none.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;

    float aspect() const;
    // World to view: the camera looks down +Z in its own frame, scale ignored.
    Matrix4 worldToCameraMatrix() const;
    // View to clip space in the GPU's convention (view space looking down -Z).
    Matrix4 projectionMatrix() const;
    // Clip-from-world, ready for the GPU.
    Matrix4 viewProjectionMatrix() const;

    // Screen pixels have (0, 0) at the bottom left; z of a screen point is the distance in
    // front of the camera in world units.
    Ray ScreenPointToRay(const Vector3& screenPoint) const;
    Ray ViewportPointToRay(const Vector3& viewportPoint) const;
    Vector3 WorldToScreenPoint(const Vector3& worldPoint) const;
    Vector3 WorldToViewportPoint(const Vector3& worldPoint) const;
    Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const;
};

}  // namespace engine
