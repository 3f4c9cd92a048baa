// A slider between `minValue` and `maxValue`. Its value is always inside the range (and a
// whole number when `wholeNumbers`); a change runs its value-changed event with the new value.
// Dragging it sets the value from the pointer's place along it.
#pragma once

#include "engine/ui/NamedEnumField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    UiEvent<float> onValueChanged;

    float value() const;
    // Clamped (and rounded); runs the event only when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // 0..1 along the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

protected:
    void OnEnable() override { UpdateVisuals(); }

private:
    float Constrain(float value) const;
    void SetFromPointer(const Vector2& position);
    void UpdateVisuals();

    float mValue = 0.0f;  // as set; read back through Constrain, so a later range applies
};

}  // namespace engine

IRONWAY_NAMED_ENUM_FIELD(engine::SliderDirection, "LeftToRight", "RightToLeft", "BottomToTop",
                         "TopToBottom");
