// A bar showing a value out of a maximum (energy, loading): a background and a fill of
// `color` covering currentValue / maxValue of it.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class ProgressBar : public Graphic {
public:
    ProgressBar() { raycastTarget = false; }

    Color backgroundColor{0.0f, 0.0f, 0.0f, 0.5f};
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;

    float maxValue() const { return mMaxValue; }
    float currentValue() const { return mCurrentValue; }
    void SetMaxValue(float value) { mMaxValue = value; }
    void SetCurrentValue(float value) { mCurrentValue = value; }
    // 0..1; an empty bar when the maximum is not above zero or a value is not a number.
    float fraction() const;

    void AppendDrawItems(const RectFrame& frame, const Color& tint,
                         std::vector<UiDrawItem>& out) const override;

private:
    float mMaxValue = 100.0f;
    float mCurrentValue = 100.0f;
};

}  // namespace engine
