/*
 * Draws a bar as two image items over the same rectangle, the background first and the fill after
 * it. The values are stored as given, and fraction brings their ratio into 0..1 each time it is
 * asked.
 */
#include "engine/ui/ProgressBar.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

IRONWAY_COMPONENT(ProgressBar) {
    r.base<Graphic>();
    r.field("backgroundColor", &ProgressBar::backgroundColor);
    r.field("fillMethod", &ProgressBar::fillMethod);
    r.field("fillOrigin", &ProgressBar::fillOrigin);
    // Neither setter clamps against the other value, so the order of writes does not matter: a
    // current value of 500 set before a maximum of 1000 is not cut to the old maximum of 100.
    r.property<float>(
        "maxValue", [](const ProgressBar& b) { return b.maxValue(); },
        [](ProgressBar& b, const float& v) { b.SetMaxValue(v); });
    r.property<float>(
        "currentValue", [](const ProgressBar& b) { return b.currentValue(); },
        [](ProgressBar& b, const float& v) { b.SetCurrentValue(v); });
}

float ProgressBar::fraction() const {
    // The negated test catches a NaN maximum as well as zero and below, so the division has a
    // positive divisor. 30 of 120 gives 0.25, and 150 of 100 is clamped to 1.
    if (!(mMaxValue > 0.0f) || std::isnan(mCurrentValue)) return 0.0f;
    return math::Clamp01(mCurrentValue / mMaxValue);
}

void ProgressBar::AppendDrawItems(const RectFrame& frame, const Color& tint,
                                  std::vector<UiDrawItem>& out) const {
    UiDrawItem background;
    background.kind = UiDrawItem::Kind::Image;
    background.rect = frame.ToPixels();
    background.color = backgroundColor * tint;
    out.push_back(background);

    // The copy takes over kind and rectangle, which keeps the fill exactly on its background.
    UiDrawItem fill = background;
    fill.color = color * tint;
    fill.fillAmount = fraction();
    fill.fillMethod = fillMethod;
    fill.fillOrigin = fillOrigin;
    out.push_back(std::move(fill));
}

}  // namespace engine
