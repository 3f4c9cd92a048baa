// Rich labels: <b>, <i>, <color=#rrggbb[aa]> or <color=red>, <size=N>, each closed by its
// end tag. A tag that is unknown or malformed stays in the text as written.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color{0.0f, 0.0f, 0.0f, 1.0f};
    float fontSize = 14.0f;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextRun&) const = default;
};

class RichText {
public:
    // Styled runs of `text`, starting from the label's own colour and size.
    static std::vector<TextRun> Parse(std::string_view text, const Color& color, float fontSize);
    // The text without its tags.
    static std::string StripTags(std::string_view text);
};

}  // namespace engine
