/*
 * Turns marked-up label text into runs that each have one colour, size and weight. Parse walks the
 * text, collecting characters for a pending run; at a '<' it hands what lies before the next '>'
 * to ApplyTag, which either changes the current style or refuses. An accepted tag ends the pending
 * run and is dropped, while a refused one is copied as ordinary characters. StripTags joins the
 * runs of that same parse, so the plain text agrees with the styled text.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

struct Style {
    Color color;
    float fontSize;
    bool bold = false;
    bool italic = false;
};

std::optional<Color> NamedColor(std::string_view name) {
    struct Entry {
        const char* name;
        Color color;
    };
    static const Entry kColors[] = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"orange", {1, 0.65f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    };
    for (const Entry& e : kColors) {
        // The match is exact and in lower case, so "Red" is not found.
        if (name == e.name) return e.color;
    }
    return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view v) {
    // Quotes are dropped only as a matching pair, so a lone quote stays and the lookup fails.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        v = v.substr(1, v.size() - 2);
    }
    if (v.empty()) return std::nullopt;
    if (v[0] != '#') return NamedColor(v);
    v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    // Alpha stays 1 unless a fourth pair of digits overwrites it: "ff8000" gives about 1, 0.502,
    // 0, 1.
    Color c{0, 0, 0, 1};
    for (size_t i = 0; i < v.size() / 2; ++i) {
        unsigned byte = 0;
        auto [end, ec] = std::from_chars(v.data() + 2 * i, v.data() + 2 * i + 2, byte, 16);
        // from_chars stops at the first character that is not a hex digit, so "1g" would pass as 1
        // without the check on the end.
        if (ec != std::errc() || end != v.data() + 2 * i + 2) return std::nullopt;
        c[static_cast<int>(i)] = static_cast<float>(byte) / 255.0f;
    }
    return c;
}

std::optional<float> ParseSize(std::string_view v) {
    float size = 0.0f;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), size);
    // Trailing characters, as in "20px", and sizes of zero or below are refused.
    if (ec != std::errc() || end != v.data() + v.size() || size <= 0.0f) return std::nullopt;
    return size;
}

enum class TagKind { Bold, Italic, Color, Size };

// Applies the tag at `tag` ("b", "/color", "size=20") to the style stack; false if unknown.
bool ApplyTag(std::string_view tag, std::vector<std::pair<TagKind, Style>>& stack, Style& style) {
    bool closing = !tag.empty() && tag[0] == '/';
    if (closing) {
        tag.remove_prefix(1);
        TagKind kind;
        if (tag == "b")
            kind = TagKind::Bold;
        else if (tag == "i")
            kind = TagKind::Italic;
        else if (tag == "color")
            kind = TagKind::Color;
        else if (tag == "size")
            kind = TagKind::Size;
        else
            return false;
        // Only the innermost open tag can be closed: in "<b><i>x</b>" the "</b>" is refused and
        // stays in the text.
        if (stack.empty() || stack.back().first != kind) return false;
        style = stack.back().second;
        stack.pop_back();
        return true;
    }
    Style next = style;
    TagKind kind;
    if (tag == "b") {
        kind = TagKind::Bold;
        next.bold = true;
    } else if (tag == "i") {
        kind = TagKind::Italic;
        next.italic = true;
    } else if (tag.starts_with("color=")) {
        auto c = ParseColor(tag.substr(6));
        // Leaving before the push keeps stack and style untouched, which lets Parse treat the tag
        // as text.
        if (!c) return false;
        kind = TagKind::Color;
        next.color = *c;
    } else if (tag.starts_with("size=")) {
        auto s = ParseSize(tag.substr(5));
        if (!s) return false;
        kind = TagKind::Size;
        next.fontSize = *s;
    } else {
        return false;
    }
    // The stack keeps the style from before the tag, so closing restores it whole: 14, then 20
    // inside the tag, then 14 again.
    stack.push_back({kind, style});
    style = next;
    return true;
}

}  // namespace

std::vector<TextRun> RichText::Parse(std::string_view text, const Color& color, float fontSize) {
    std::vector<TextRun> runs;
    Style style{color, fontSize};
    std::vector<std::pair<TagKind, Style>> stack;
    std::string current;
    // Uses whatever `style` holds when it is called. Empty text makes no run, so "<b></b>" yields
    // nothing.
    auto flush = [&] {
        if (current.empty()) return;
        runs.push_back({current, style.color, style.fontSize, style.bold, style.italic});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                Style before = style;
                if (ApplyTag(tag, stack, style)) {
                    // Flush what came before with the style it was written in.
                    std::swap(style, before);
                    flush();
                    style = before;
                    i = close + 1;
                    continue;
                }
            }
        }
        // A refused tag gives up only its '<' here and the scan goes on inside it: "a < <b>c</b>"
        // still gives "a < " and a bold "c".
        current += text[i];
        ++i;
    }
    // Tags left open need no end: their style lasts to the end of the text.
    flush();
    return runs;
}

std::string RichText::StripTags(std::string_view text) {
    std::string plain;
    for (const TextRun& run : Parse(text, Color(0.0f), 1.0f)) plain += run.text;
    return plain;
}

}  // namespace engine
