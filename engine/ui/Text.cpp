/*
 * Turns a label into a single draw item whose text is a list of styled runs, whether or not tags
 * are read. Canvas units become pixels and the tint is multiplied in here.
 */
#include "engine/ui/Text.h"

#include "engine/core/Registry.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

IRONWAY_COMPONENT(Text) {
    r.base<Graphic>();
    r.field("text", &Text::text);
    r.field("fontSize", &Text::fontSize);
    r.field("alignment", &Text::alignment);
    r.field("supportRichText", &Text::supportRichText);
    r.field("font", &Text::font);
}

std::string Text::plainText() const {
    return supportRichText ? RichText::StripTags(text) : text;
}

void Text::AppendDrawItems(const RectFrame& frame, const Color& tint,
                           std::vector<UiDrawItem>& out) const {
    UiDrawItem item;
    item.kind = UiDrawItem::Kind::Text;
    item.rect = frame.ToPixels();
    item.color = color * tint;
    // Text size follows the vertical scale, so a change in horizontal scale alone leaves it as it
    // is.
    const float scale = frame.scale.y;
    item.fontSize = static_cast<float>(fontSize) * scale;
    item.alignment = alignment;
    if (supportRichText) {
        // Tag sizes are canvas units and tag colours fade with the widget, as the label does.
        item.runs = RichText::Parse(text, color, static_cast<float>(fontSize));
        // The runs start from the untinted colour and unscaled size, since starting from
        // `item.color` would apply the tint twice. At scale 1.5, <size=20> becomes 30.
        for (TextRun& run : item.runs) {
            run.fontSize *= scale;
            run.color *= tint;
        }
    } else {
        item.runs.push_back({text, item.color, item.fontSize, false, false});
    }
    for (const TextRun& run : item.runs) item.text += run.text;
    out.push_back(std::move(item));
}

}  // namespace engine
