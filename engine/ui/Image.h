// A coloured rectangle or named sprite, uncovered to its fill amount (health bars, radial
// timers). The fill amount always stays within 0..1.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;  // a sprite name the renderer knows; empty draws a plain rectangle
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return mFillAmount; }
    // Clamped to 0..1; anything that is not a number empties the image.
    void SetFillAmount(float amount);

    void AppendDrawItems(const RectFrame& frame, const Color& tint,
                         std::vector<UiDrawItem>& out) const override;

private:
    float mFillAmount = 1.0f;
};

}  // namespace engine
