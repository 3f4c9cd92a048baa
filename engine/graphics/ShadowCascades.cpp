// Where the sun's shadow maps lie.
#include "engine/graphics/ShadowCascades.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {

std::vector<ShadowCascade> ComputeShadowCascades(const ShadowView& view,
                                                 const Vector3& sunDirection, int count,
                                                 float distance, int resolution, float blend) {
    std::vector<ShadowCascade> cascades;
    if (count <= 0 || distance <= view.nearPlane || resolution <= 0) return cascades;
    Vector3 light = math::Normalized(sunDirection);
    if (light == Vector3(0.0f)) light = {0.0f, -1.0f, 0.0f};
    Vector3 forward = view.rotation * math::kForward, right = view.rotation * math::kRight;
    Vector3 up = view.rotation * math::kUp;
    float tanHalf = std::tan(view.fieldOfView * 0.5f * math::kDeg2Rad);
    float nearPlane = std::max(view.nearPlane, 0.05f);
    // Casters up to this far towards the sun still shade the slice (hills, tall trees).
    const float kCasterReach = 200.0f;
    Vector3 lightUp = std::abs(light.y) > 0.99f ? Vector3(0.0f, 0.0f, 1.0f) : math::kUp;
    float start = nearPlane;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i + 1) / count;
        float even = nearPlane + (distance - nearPlane) * t;
        float logarithmic = nearPlane * std::pow(distance / nearPlane, t);
        float end = logarithmic * blend + even * (1.0f - blend);
        // The sphere round the slice: its centre on the view axis, equidistant from the near
        // and far corners, so it depends on the slice's shape only.
        float k = tanHalf * tanHalf * (1.0f + view.aspect * view.aspect);
        float along = std::min(0.5f * (start + end) * (1.0f + k), end);
        float farCorner = std::sqrt((end - along) * (end - along) + end * end * k);
        float nearCorner = std::sqrt((along - start) * (along - start) + start * start * k);
        float radius = std::ceil(std::max(farCorner, nearCorner) * 16.0f) / 16.0f;
        Vector3 centre = view.position + forward * along;
        (void)right;
        (void)up;
        Matrix4 lightView = glm::lookAt(centre - light * (radius + kCasterReach), centre, lightUp);
        Matrix4 projection =
            glm::ortho(-radius, radius, -radius, radius, 0.0f, 2.0f * radius + kCasterReach);
        Matrix4 clip = projection * lightView;
        // Moves the map in whole texels: the world origin lands on a texel corner.
        Vector4 origin = clip * Vector4(0.0f, 0.0f, 0.0f, 1.0f);
        float texelsPerUnit = resolution * 0.5f;
        Vector2 snapped(std::round(origin.x * texelsPerUnit), std::round(origin.y * texelsPerUnit));
        Vector2 offset = snapped / texelsPerUnit - Vector2(origin.x, origin.y);
        Matrix4 shift = glm::translate(Matrix4(1.0f), Vector3(offset.x, offset.y, 0.0f));
        cascades.push_back({shift * clip, start, end, 2.0f * radius / resolution});
        start = end;
    }
    return cascades;
}

}  // namespace engine
