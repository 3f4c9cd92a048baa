/*
 * Turns the size of an area into one scale factor, either fixed or from the ratios of the area to
 * the reference resolution.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(CanvasScaler) {
    r.field("uiScaleMode", &CanvasScaler::uiScaleMode);
    r.field("scaleFactor", &CanvasScaler::scaleFactor);
    r.field("referenceResolution", &CanvasScaler::referenceResolution);
    r.field("screenMatchMode", &CanvasScaler::screenMatchMode);
    r.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(float width, float height) const {
    // Keeps the scale above zero, since RectTransform divides the layout area by it.
    constexpr float kSmallest = 1e-4f;
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return std::max(scaleFactor, kSmallest);
    if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
    // Negated comparisons also catch NaN, and the logarithms below need ratios above zero.
    if (!(width > 0.0f) || !(height > 0.0f)) return 1.0f;
    const float byWidth = width / referenceResolution.x;
    const float byHeight = height / referenceResolution.y;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand:
            // An area of 1600x600 for a reference of 800x600 has the ratios 2 and 1: Expand takes
            // 1, Shrink takes 2.
            return std::max(std::min(byWidth, byHeight), kSmallest);
        case ScreenMatchMode::Shrink:
            return std::max(std::max(byWidth, byHeight), kSmallest);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending in log space keeps a 2x wider and 2x lower screen at scale 1 when matched halfway.
    float logWidth = std::log2(byWidth);
    float logHeight = std::log2(byHeight);
    float match = math::Clamp01(matchWidthOrHeight);
    // With the ratios 2 and 0.5 the logs are 1 and -1; a match of 0.5 gives 0, so the scale is 1,
    // where a plain average would give 1.25.
    return std::max(std::exp2(logWidth + (logHeight - logWidth) * match), kSmallest);
}

}  // namespace engine
