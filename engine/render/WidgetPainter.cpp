// Paints the screen widgets' draw list into an ImGui draw list.
#include "engine/render/WidgetPainter.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>

namespace engine {

namespace {

// Channels outside 0..1 are clamped before packing, so 1.5 becomes 255 instead of spilling over.
ImU32 ToImColour(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(math::Clamp01(c.x), math::Clamp01(c.y), math::Clamp01(c.z), math::Clamp01(c.w)));
}

std::string Lower(const std::string& s) {
    std::string out(s);
    // The lambda takes an unsigned char because std::tolower is undefined for the negative values
    // that non-ASCII bytes can have as plain char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return std::tolower(ch); });
    return out;
}

// Where a ray from `pivot` at `angle` (radians, y up) leaves the rect or ellipse.
Vector2 Boundary(const Rect& r, const Vector2& pivot, float angle, bool ellipse) {
    // A unit vector, so t below is a distance in pixels.
    Vector2 d(std::cos(angle), std::sin(angle));
    if (ellipse) {
        Vector2 c = r.center();
        Vector2 radius = r.size() * 0.5f;
        // This formula holds only from the centre. The exact comparison works because PaintRadial
        // takes its pivot from the same center() call; any other pivot goes on to the rectangle.
        if (pivot == c) return c + d * radius;
    }
    // The nearest edge the ray heads for wins, and an axis the ray barely moves along is skipped
    // to avoid dividing by almost zero. From the centre of a 100 by 40 rect, 0 degrees gives t =
    // 50 and 90 degrees gives t = 20.
    float t = FLT_MAX;
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - pivot.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - pivot.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - pivot.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - pivot.y) / d.y);
    if (t == FLT_MAX) t = 0.0f;
    // With the pivot on an edge, rounding could push t just below zero; the clamp keeps the point
    // from landing behind the pivot.
    return pivot + d * std::max(t, 0.0f);
}

}  // namespace

// Matches substrings, and the first test that hits wins, so the order matters for names holding
// several words: "circle_ring" is a ring and "button_circle" a circle.
SpriteShape ShapeOfSprite(const std::string& sprite) {
    std::string s = Lower(sprite);
    if (s.empty()) return SpriteShape::Rectangle;
    if (s.find("ring") != std::string::npos) return SpriteShape::Ring;
    if (s.find("circle") != std::string::npos || s.find("knob") != std::string::npos ||
        s.find("joystick") != std::string::npos) {
        return SpriteShape::Circle;
    }
    if (s.find("checkmark") != std::string::npos) return SpriteShape::Checkmark;
    if (s.find("rounded") != std::string::npos || s.find("uisprite") != std::string::npos ||
        s.find("background") != std::string::npos || s.find("button") != std::string::npos) {
        return SpriteShape::Rounded;
    }
    return SpriteShape::Rectangle;
}

// The list and the fonts are borrowed and must outlive the painter. A null bold font falls back to
// the regular one.
WidgetPainter::WidgetPainter(ImDrawList& list, ImFont* regular, ImFont* bold, float screenHeight)
    : mList(list), mRegular(regular), mBold(bold ? bold : regular), mHeight(screenHeight) {}

void WidgetPainter::Paint(const UiDrawItem& item) {
    if (item.rect.width <= 0.0f || item.rect.height <= 0.0f) return;
    // Text is left out of this test because its runs carry colours of their own.
    if (item.kind == UiDrawItem::Kind::Image && item.color.w <= 0.0f) return;
    // Painting only appends vertices, so everything from this index on belongs to the item, and
    // Rotate turns just that range.
    int first = mList.VtxBuffer.Size;
    if (item.kind == UiDrawItem::Kind::Text)
        PaintText(item);
    else
        PaintImage(item);
    if (item.rotation != 0.0f) Rotate(first, item);
}

void WidgetPainter::PaintImage(const UiDrawItem& item) {
    float fill = math::Clamp01(item.fillAmount);
    if (fill <= 0.0f) return;
    SpriteShape shape = ShapeOfSprite(item.sprite);
    ImU32 colour = ToImColour(item.color);
    Rect r = item.rect;
    bool radial = item.fillMethod == FillMethod::Radial90 ||
                  item.fillMethod == FillMethod::Radial180 ||
                  item.fillMethod == FillMethod::Radial360;
    // A complete radial fill is simply the whole shape, so it goes on to the ordinary drawing
    // below and only partial ones become a fan.
    if (fill < 1.0f && radial) {
        PaintRadial(item, shape, colour);
        return;
    }
    // Linear fills clip the shape to the uncovered part.
    Rect clip = r;
    // A bar at x = 100, 200 wide and filled to 0.25, keeps x = 100 with a width of 50; with origin
    // 1 it starts at 300 - 50 = 250.
    if (fill < 1.0f && item.fillMethod == FillMethod::Horizontal) {
        clip.width = r.width * fill;
        if (item.fillOrigin == 1) clip.x = r.xMax() - clip.width;
    } else if (fill < 1.0f && item.fillMethod == FillMethod::Vertical) {
        clip.height = r.height * fill;
        // Coordinates are still y up here, so origin 1 hangs the fill from the top edge and any
        // other origin grows it from the bottom.
        if (item.fillOrigin == 1) clip.y = r.yMax() - clip.height;
    }
    // Flipping y swaps the edges: the rect's yMax becomes the smaller screen y, so each minimum is
    // built from it.
    ImVec2 min(r.xMin(), mHeight - r.yMax()), max(r.xMax(), mHeight - r.yMin());
    ImVec2 clipMin(clip.xMin(), mHeight - clip.yMax()), clipMax(clip.xMax(), mHeight - clip.yMin());
    float small = std::min(r.width, r.height);
    // Bars shrink to their fill as geometry, so a rotated bar fills along itself; round
    // shapes are cut by a clip rectangle instead.
    if (shape == SpriteShape::Rectangle) {
        mList.AddRectFilled(clipMin, clipMax, colour);
        return;
    }
    if (shape == SpriteShape::Rounded) {
        // Corners are a fifth of the item's shorter side, but at most half that of the filled
        // part. A 200 by 40 bar gets 8; filled to 0.05 it is 10 wide, so the radius drops to 5.
        mList.AddRectFilled(clipMin, clipMax, colour,
                            std::min(small * 0.2f, std::min(clip.width, clip.height) * 0.5f));
        return;
    }
    // The last argument intersects with the clip already on the list, so an outer clip still
    // holds. The PopClipRect after the switch must match this push.
    mList.PushClipRect(clipMin, clipMax, true);
    switch (shape) {
        // Both shapes returned above; they are listed so that the switch names each value.
        case SpriteShape::Rectangle:
        case SpriteShape::Rounded:
            break;
        case SpriteShape::Circle: {
            ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
            // Sides less than half a pixel apart count as equal and get the plain circle.
            if (std::fabs(r.width - r.height) < 0.5f) {
                mList.AddCircleFilled(c, small * 0.5f, colour, 48);
            } else {
                // An ellipse: the circle's fan squashed to the rect.
                mList.PathClear();
                for (int i = 0; i < 48; ++i) {
                    float a = i / 48.0f * 2.0f * math::kPi;
                    mList.PathLineTo(ImVec2(c.x + std::cos(a) * r.width * 0.5f,
                                            c.y + std::sin(a) * r.height * 0.5f));
                }
                mList.PathFillConvex(colour);
            }
            break;
        }
        case SpriteShape::Ring: {
            ImVec2 c((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
            float thickness = std::max(2.0f, small * 0.08f);
            // A stroke straddles its radius, so half the thickness comes off to keep it inside the
            // rect: 100 pixels give a thickness of 8 and a radius of 46, covering about 42 to 50.
            mList.AddCircle(c, small * 0.5f - thickness * 0.5f, colour, 48, thickness);
            break;
        }
        case SpriteShape::Checkmark: {
            float t = std::max(2.0f, small * 0.14f);
            // Screen y runs down, so the larger factor is lower: a short stroke falls to b, then a
            // long one rises to c.
            ImVec2 a(min.x + r.width * 0.18f, min.y + r.height * 0.52f);
            ImVec2 b(min.x + r.width * 0.42f, min.y + r.height * 0.78f);
            ImVec2 c(min.x + r.width * 0.84f, min.y + r.height * 0.24f);
            mList.AddLine(a, b, colour, t);
            mList.AddLine(b, c, colour, t);
            break;
        }
    }
    mList.PopClipRect();
}

// Works in the widgets' y-up space and flips points only as they are written. The method and
// origin choose a pivot and a range of angles; a fan from the pivot to Boundary's points then
// covers the filled share of that range.
void WidgetPainter::PaintRadial(const UiDrawItem& item, SpriteShape shape, ImU32 colour) {
    const Rect& r = item.rect;
    float fill = math::Clamp01(item.fillAmount);
    int origin = std::clamp(item.fillOrigin, 0, 3);
    Vector2 pivot = r.center();
    float low = 0.0f, range = 360.0f;  // degrees, y up, 0 = right
    if (item.fillMethod == FillMethod::Radial360) {
        static const float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
        low = kStart[origin];
    } else if (item.fillMethod == FillMethod::Radial180) {
        range = 180.0f;
        // The pivot is the middle of the origin's edge, and the half turn faces into the rect:
        // bottom covers 0 to 180, left -90 to 90, top 180 to 360, right 90 to 270.
        const Vector2 pivots[4] = {{r.center().x, r.yMin()},
                                   {r.xMin(), r.center().y},
                                   {r.center().x, r.yMax()},
                                   {r.xMax(), r.center().y}};
        static const float kLow[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        pivot = pivots[origin];
        low = kLow[origin];
    } else {
        range = 90.0f;
        // Corners run bottom left, top left, top right, bottom right, each with the quarter turn
        // that faces inwards; bottom left covers 0 to 90, for example. This order must stay in
        // step with kLow.
        const Vector2 pivots[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        static const float kLow[4] = {0.0f, -90.0f, 180.0f, 90.0f};
        pivot = pivots[origin];
        low = kLow[origin];
    }
    // A full circle starts at its origin; a part circle at one end of its range. Clockwise
    // (y up) means decreasing angles.
    float from =
        item.fillMethod == FillMethod::Radial360 ? low : (item.fillClockwise ? low + range : low);
    // A clockwise half turn from the bottom starts at 0 + 180; at a fill of 0.25 it ends at 180 -
    // 45 = 135.
    float to = item.fillClockwise ? from - range * fill : from + range * fill;
    // The half and quarter turns have their pivot on the rect's border, where the ellipse formula
    // does not apply, so they fill out to the rectangle.
    bool ellipse = shape == SpriteShape::Circle && item.fillMethod == FillMethod::Radial360;
    // About one slice for every 4 degrees and at least two: 45 degrees give 11 slices, hence 13
    // vertices and 33 indices.
    int steps = std::max(2, static_cast<int>(std::fabs(to - from) / 4.0f));
    auto toScreen = [&](const Vector2& p) { return ImVec2(p.x, mHeight - p.y); };
    // One fan of plain triangles: anti-aliased fringes between its slices would show as seams.
    ImVec2 white = mList._Data->TexUvWhitePixel;
    // The counts must equal what is written below, because the reserved space already belongs to
    // the draw command.
    mList.PrimReserve(steps * 3, steps + 2);
    // Read after PrimReserve, which may start a new vertex offset and reset the counter, and
    // before PrimWriteVtx, which advances it.
    ImDrawIdx base = static_cast<ImDrawIdx>(mList._VtxCurrentIdx);
    mList.PrimWriteVtx(toScreen(pivot), white, colour);
    for (int i = 0; i <= steps; ++i) {
        float a = from + (to - from) * (static_cast<float>(i) / steps);
        mList.PrimWriteVtx(toScreen(Boundary(r, pivot, a * math::kDeg2Rad, ellipse)), white,
                           colour);
    }
    for (int i = 0; i < steps; ++i) {
        mList.PrimWriteIdx(base);
        mList.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        mList.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
}

// Works in three passes: cut the runs into measured words, pack the words into lines, then place
// and draw the lines. Pieces point into `runs` and lines into `pieces`, so neither vector may
// change once the next pass has begun.
void WidgetPainter::PaintText(const UiDrawItem& item) {
    std::vector<TextRun> runs = item.runs;
    if (runs.empty()) runs.push_back({item.text, item.color, item.fontSize, false, false});

    struct Piece {
        std::string text;
        const TextRun* run;
        float width;
        bool newline;
    };
    std::vector<Piece> pieces;
    for (const TextRun& run : runs) {
        ImFont* font = run.bold ? mBold : mRegular;
        size_t start = 0;
        const std::string& t = run.text;
        // Goes one past the last character so that the final word is flushed by the same branch as
        // the others.
        for (size_t i = 0; i <= t.size(); ++i) {
            bool end = i == t.size();
            if (end || t[i] == ' ' || t[i] == '\n') {
                // "Hi you" becomes "Hi " and "you". A second space in a row makes a piece of its
                // own, so repeated spaces keep their width.
                size_t stop = (!end && t[i] == ' ') ? i + 1 : i;  // a word keeps its space
                if (stop > start) {
                    std::string word = t.substr(start, stop - start);
                    float w = font->CalcTextSizeA(run.fontSize, FLT_MAX, 0.0f, word.c_str()).x;
                    pieces.push_back({word, &run, w, false});
                }
                if (!end && t[i] == '\n') pieces.push_back({"", &run, 0.0f, true});
                start = i + 1;
            }
        }
    }

    struct Line {
        std::vector<const Piece*> pieces;
        float width = 0.0f;
        float height = 0.0f;
    };
    std::vector<Line> lines(1);
    float wrap = item.rect.width;
    for (const Piece& piece : pieces) {
        Line& line = lines.back();
        if (piece.newline) {
            // A blank line takes the height of the run that holds the newline.
            if (line.height == 0.0f) line.height = piece.run->fontSize;
            lines.emplace_back();
            continue;
        }
        // Half a pixel of slack keeps rounding from wrapping text that just fits. A line without
        // pieces does not wrap, so a word wider than the rect stays whole and overflows.
        if (!line.pieces.empty() && line.width + piece.width > wrap + 0.5f) lines.emplace_back();
        // Fetched again because emplace_back may have moved the storage and left `line` dangling.
        Line& target = lines.back();
        target.pieces.push_back(&piece);
        target.width += piece.width;
        target.height = std::max(target.height, piece.run->fontSize);
    }
    float total = 0.0f;
    for (Line& line : lines) {
        // Empty text, or text ending in a newline, leaves the last line without a height.
        if (line.height == 0.0f) line.height = item.fontSize;
        // Trailing spaces do not count towards centring or right alignment.
        if (!line.pieces.empty()) {
            const Piece* last = line.pieces.back();
            if (!last->text.empty() && last->text.back() == ' ') {
                ImFont* font = last->run->bold ? mBold : mRegular;
                line.width -= font->CalcTextSizeA(last->run->fontSize, FLT_MAX, 0.0f, " ").x;
            }
        }
        total += line.height;
    }

    // Alignment counts along rows of three: 5 gives column 2 and row 1, the right end of the
    // middle row.
    int anchor = static_cast<int>(item.alignment);
    int column = anchor % 3, row = anchor / 3;  // 0 upper/left, 1 middle/centre, 2 lower/right
    float top = mHeight - item.rect.yMax();
    // Text taller than the rect makes this offset negative, so it spills equally above and below.
    if (row == 1) top += (item.rect.height - total) * 0.5f;
    if (row == 2) top += item.rect.height - total;
    float y = top;
    for (const Line& line : lines) {
        float x = item.rect.xMin();
        if (column == 1) x += (item.rect.width - line.width) * 0.5f;
        if (column == 2) x += item.rect.width - line.width;
        for (const Piece* piece : line.pieces) {
            ImFont* font = piece->run->bold ? mBold : mRegular;
            // Runs carry their final colour (tint and fades applied by the widget).
            const Color& c = piece->run->color;
            // Smaller runs move down so that baselines roughly agree: on a 30-pixel line a
            // 20-pixel run drops by 10 * 0.8 = 8.
            float baselineShift = line.height - piece->run->fontSize;
            mList.AddText(font, piece->run->fontSize, ImVec2(x, y + baselineShift * 0.8f),
                          ToImColour(c), piece->text.c_str());
            x += piece->width;
        }
        y += line.height;
    }
}

void WidgetPainter::Rotate(int firstVertex, const UiDrawItem& item) {
    float a = item.rotation * math::kDeg2Rad;
    float s = std::sin(a), c = std::cos(a);
    // The vertices are already in screen pixels, so the pivot is flipped to match.
    ImVec2 pivot(item.pivot.x, mHeight - item.pivot.y);
    for (int i = firstVertex; i < mList.VtxBuffer.Size; ++i) {
        ImVec2& p = mList.VtxBuffer[i].pos;
        // Counter-clockwise on screen: y runs down here, so the sine's sign flips.
        float dx = p.x - pivot.x, dy = p.y - pivot.y;
        // At 90 degrees a vertex 10 pixels right of the pivot has dx = 10 and dy = 0, and lands 10
        // pixels above it.
        p = ImVec2(pivot.x + dx * c + dy * s, pivot.y - dx * s + dy * c);
    }
}

}  // namespace engine
