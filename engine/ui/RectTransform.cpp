/*
 * Finds where a widget lies by climbing to its root canvas and applying the anchors of each
 * RectTransform on the way back down. A frame holds a rectangle in canvas units plus the scale,
 * offset and rotation gathered so far, so layout stays in units and pixels come last. Nothing is
 * cached: rect and size walk the hierarchy on each call.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

IRONWAY_COMPONENT(RectTransform) {
    r.field("anchorMin", &RectTransform::anchorMin);
    r.field("anchorMax", &RectTransform::anchorMax);
    r.field("pivot", &RectTransform::pivot);
    r.field("anchoredPosition", &RectTransform::anchoredPosition);
    r.field("sizeDelta", &RectTransform::sizeDelta);
}

RectFrame RectTransform::FrameIn(const RectFrame& parent) const {
    const Rect& p = parent.local;
    Vector2 anchorLow = p.min() + anchorMin * p.size();
    Vector2 anchorHigh = p.min() + anchorMax * p.size();
    // sizeDelta is added to the span between the anchors. In a parent 800 wide, anchors 0 and 1
    // with a sizeDelta of -40 give 760; with both anchors at 0.5 the span is 0 and sizeDelta is
    // the whole size.
    Vector2 size = (anchorHigh - anchorLow) + sizeDelta;
    Vector2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    // Continuing that stretched case with pivot 0.5 and no anchoredPosition: the pivot is at 400,
    // so the left edge is 400 - 380 = 20, a margin of 20 on both sides.
    Vector2 low = pivotAt - size * pivot;

    // The object's scale works around the pivot: pixels = parent(pivot + k * (p - pivot)).
    Vector3 s3 = transform().localScale();
    Vector2 k{s3.x, s3.y};
    RectFrame frame;
    frame.local = {low.x, low.y, size.x, size.y};
    frame.scale = parent.scale * k;
    // Shifts the frame so that the pivot stays put under the scale. With an unscaled parent at
    // offset 0, a pivot at 100 and k = 2, the offset is -100: 100 maps to 100, and 110 to 120.
    frame.offset = parent.offset + parent.scale * (pivotAt - k * pivotAt);
    // Most widgets are not turned: skip the angle conversion for them.
    Quaternion q = transform().localRotation();
    frame.rotation = parent.rotation;
    // w is the cosine of half the angle, and its sign is dropped because q and -q are the same
    // rotation. Turns below about half a degree count as none.
    if (std::fabs(q.w) < 0.99999f) frame.rotation += transform().localEulerAngles().z;
    return frame;
}

namespace {
RectFrame ScreenFrame(float scale, const Rect& area) {
    RectFrame frame;
    // Dividing by the scale turns pixels into canvas units: 1600x1200 at scale 2 is laid out as
    // 800x600. The scale must not be zero.
    frame.local = {area.x / scale, area.y / scale, area.width / scale, area.height / scale};
    frame.scale = {scale, scale};
    return frame;
}
}  // namespace

RectFrame RectTransform::FrameOf(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
        // A root canvas ends the recursion. On screen it fills its layout area, whatever its own
        // RectTransform says.
        if (!canvas->isWorldSpace())
            return ScreenFrame(canvas->scaleFactor(), canvas->layoutArea());
        // In the canvas object's own units, around its pivot; its transform places it.
        RectFrame frame;
        if (const RectTransform* own = object.GetComponent<RectTransform>()) {
            // Puts the pivot at the origin: a size of 100x20 with pivot 0.5, 0.5 runs from -50,
            // -10 to 50, 10.
            frame.local = {-own->pivot.x * own->sizeDelta.x, -own->pivot.y * own->sizeDelta.y,
                           own->sizeDelta.x, own->sizeDelta.y};
        }
        return frame;
    }
    const Transform* parent = object.transform().parent();
    RectFrame parentFrame;
    if (parent) {
        parentFrame = FrameOf(parent->gameObject());
    } else {
        // With no canvas up to the top of the hierarchy, the whole screen at scale 1 serves as the
        // parent.
        parentFrame = ScreenFrame(1.0f, {0.0f, 0.0f, static_cast<float>(Screen::width()),
                                         static_cast<float>(Screen::height())});
    }
    const RectTransform* own = object.GetComponent<RectTransform>();
    // An object without a RectTransform hands its parent's frame on unchanged, so plain grouping
    // objects do not disturb the layout; their own scale and rotation are not applied either.
    return own ? own->FrameIn(parentFrame) : parentFrame;
}

Rect RectTransform::rect() const {
    return FrameOf(gameObject()).ToPixels();
}

Vector2 RectTransform::size() const {
    // In canvas units and before the object's own scale, unlike rect, which is in pixels.
    return FrameOf(gameObject()).local.size();
}

// With these values FrameIn yields the parent's rectangle for any pivot, since the pivot's share
// is added and then taken off again; the pivot is therefore left alone.
void RectTransform::StretchToParent() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

void RectTransform::Awake() {
    if (auto* ui = world().system<UiSystem>()) ui->Join(*this);
}

void RectTransform::OnDestroy() {
    if (auto* ui = world().system<UiSystem>()) ui->Leave(*this);
}

}  // namespace engine
