/*
 * Registers an image's fields and describes the image as a single draw item.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

IRONWAY_COMPONENT(Image) {
    r.base<Graphic>();
    r.field("sprite", &Image::sprite);
    // A property instead of a plain field, so that a registered write also passes through
    // SetFillAmount and cannot leave 0..1.
    r.property<float>(
        "fillAmount", [](const Image& i) { return i.fillAmount(); },
        [](Image& i, const float& v) { i.SetFillAmount(v); });
    r.field("fillMethod", &Image::fillMethod);
    r.field("fillOrigin", &Image::fillOrigin);
    r.field("fillClockwise", &Image::fillClockwise);
}

void Image::SetFillAmount(float amount) {
    // NaN is tested separately because ordering comparisons with it are false, so a clamp cannot
    // be relied on to remove it.
    mFillAmount = std::isnan(amount) ? 0.0f : math::Clamp01(amount);
}

void Image::AppendDrawItems(const RectFrame& frame, const Color& tint,
                            std::vector<UiDrawItem>& out) const {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Image;
    item.rect = frame.ToPixels();
    item.color = color * tint;
    item.sprite = sprite;
    item.fillAmount = mFillAmount;
    item.fillMethod = fillMethod;
    item.fillOrigin = fillOrigin;
    item.fillClockwise = fillClockwise;
    out.push_back(std::move(item));
}

}  // namespace engine
