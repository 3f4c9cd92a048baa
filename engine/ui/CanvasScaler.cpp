#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(CanvasScaler) {
    r.field("uiScaleMode", &CanvasScaler::uiScaleMode);
    r.field("scaleFactor", &CanvasScaler::scaleFactor);
    r.field("referenceResolution", &CanvasScaler::referenceResolution);
    r.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    constexpr float kSmallest = 1e-4f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, kSmallest);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Blending in log space keeps a 2x wider and 2x lower screen at scale 1 when matched halfway.
    float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution.x);
    float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution.y);
    float match = math::Clamp01(matchWidthOrHeight);
    return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), kSmallest);
}

}  // namespace engine
