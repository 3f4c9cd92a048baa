// A text label, plain or rich (<b>, <i>, <color=...>, <size=...>).
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Text : public Graphic {
public:
    // A label lets presses through to the button or panel under it.
    Text() {
        color = {0.196f, 0.196f, 0.196f, 1.0f};
        raycastTarget = false;
    }

    std::string text;
    int fontSize = 14;  // canvas units; drawn scaled with the canvas
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    std::string font;  // a font name the renderer knows; empty for its default

    // The text as shown, without rich-text tags.
    std::string plainText() const;

    void AppendDrawItems(const RectFrame& frame, const Color& tint,
                         std::vector<UiDrawItem>& out) const override;
};

}  // namespace engine
