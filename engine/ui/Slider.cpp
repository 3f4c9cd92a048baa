/*
 * Holds a number clamped to a range and moves a fill and a handle to show it. A press or drag
 * becomes a fraction along the track, then a value that SetValue stores, shows and reports if it
 * changed. SetValueWithoutNotify does the same without the event. The visuals are placed through
 * anchors alone, on the slider's own axis.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(Slider) {
    r.base<Selectable>();
    r.field("minValue", &Slider::minValue);
    r.field("maxValue", &Slider::maxValue);
    r.field("wholeNumbers", &Slider::wholeNumbers);
    r.field("direction", &Slider::direction);
    // Writing the property runs no event. It clamps to the range of that moment: 5 written under
    // 0..1 is stored as 1 and stays 1 if maxValue later becomes 10.
    r.property<float>(
        "value", [](const Slider& s) { return s.value(); },
        [](Slider& s, const float& v) { s.SetValueWithoutNotify(v); });
    r.field("fillRect", &Slider::fillRect);
    r.field("handleRect", &Slider::handleRect);
    r.field("onValueChanged", &Slider::onValueChanged);
}

float Slider::Constrain(float v) const {
    float lo = std::min(minValue, maxValue);
    float hi = std::max(minValue, maxValue);
    // NaN is unequal even to itself, so a stored NaN would make SetValue see a change each time.
    if (std::isnan(v)) v = lo;
    v = math::Clamp(v, lo, hi);
    // Halves go to the even neighbour (2.5 gives 2), as common engines round.
    if (wholeNumbers) v = std::nearbyint(v);
    return v;
}

float Slider::value() const {
    return Constrain(mValue);
}

void Slider::SetValue(float v) {
    // Compares constrained values: with whole numbers, going from 2 to 2.3 runs no event.
    float before = value();
    SetValueWithoutNotify(v);
    if (value() != before) onValueChanged.Invoke(value());
}

void Slider::SetValueWithoutNotify(float v) {
    mValue = Constrain(v);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero. A reversed one works: from 10 to 0, the value 7.5 gives
    // -2.5 / -10 = 0.25.
    if (maxValue == minValue) return 0.0f;
    return math::Clamp01((value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(minValue + (maxValue - minValue) * math::Clamp01(normalized));
}

void Slider::SetFromPointer(const Vector2& position) {
    if (!IsInteractable()) return;
    // The track is the area the handle (or the fill) moves in, else the slider itself.
    const RectTransform* inside = handleRect ? handleRect.get() : fillRect.get();
    const Transform* track = inside ? inside->transform().parent() : nullptr;
    Rect area = track ? RectTransform::FrameOf(track->gameObject()).ToPixels()
                      : RectTransform::FrameOf(gameObject()).ToPixels();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    float length = vertical ? area.height : area.width;
    if (length <= 0.0f) return;
    float t = vertical ? (position.y - area.y) / length : (position.x - area.x) / length;
    // These directions count from the far end: 30 pixels into a 200-pixel track is 0.15, which
    // becomes 0.85.
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) {
        t = 1.0f - t;
    }
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    SetFromPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
    SetFromPointer(event.position);
}

void Slider::UpdateVisuals() {
    float t = normalizedValue();
    bool vertical =
        direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
    bool reversed =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = vertical ? 1 : 0;
    if (RectTransform* fill = fillRect.get()) {
        // At t = 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed.
        fill->anchorMin[axis] = reversed ? 1.0f - t : 0.0f;
        fill->anchorMax[axis] = reversed ? 1.0f : t;
    }
    if (RectTransform* handle = handleRect.get()) {
        float at = reversed ? 1.0f - t : t;
        handle->anchorMin[axis] = at;
        handle->anchorMax[axis] = at;
    }
}

}  // namespace engine
