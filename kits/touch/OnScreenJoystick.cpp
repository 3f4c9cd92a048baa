/*
 * Turns a finger's drag into two axis values. A press fixes the centre; as a stick, each move is
 * measured from it and published as a held value, while a look pad adds the motion of each drag
 * event instead. Release, disabling and destruction all recentre, which publishes zeros so that no
 * axis stays deflected.
 */
#include "kits/touch/OnScreenJoystick.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "kits/touch/InputSystem.h"

namespace touch {

IRONWAY_COMPONENT(OnScreenJoystick) {
    r.field("horizontalAxis", &OnScreenJoystick::horizontalAxis);
    r.field("verticalAxis", &OnScreenJoystick::verticalAxis);
    r.field("radius", &OnScreenJoystick::radius);
    r.field("deadZone", &OnScreenJoystick::deadZone);
    r.field("followPress", &OnScreenJoystick::followPress);
    r.field("lookPad", &OnScreenJoystick::lookPad);
    r.field("lookSensitivity", &OnScreenJoystick::lookSensitivity);
    r.field("knob", &OnScreenJoystick::knob);
}

void OnScreenJoystick::OnPointerDown(const engine::PointerEvent& event) {
    engine::Rect area = engine::RectTransform::FrameOf(gameObject()).ToPixels();
    mCentre = followPress ? event.position : area.center();
    mActive = true;
    if (!lookPad) MoveTo(event.position);
}

void OnScreenJoystick::OnDrag(const engine::PointerEvent& event) {
    // A drag counts only after a press here, since mCentre would otherwise be stale.
    if (!mActive) return;
    if (lookPad) {
        if (InputSystem* input = InputSystem::current()) {
            if (!horizontalAxis.empty())
                input->AddAxisDelta(horizontalAxis, event.delta.x * lookSensitivity);
            if (!verticalAxis.empty())
                input->AddAxisDelta(verticalAxis, event.delta.y * lookSensitivity);
        }
        return;
    }
    MoveTo(event.position);
}

void OnScreenJoystick::MoveTo(const engine::Vector2& position) {
    engine::RectFrame frame = engine::RectTransform::FrameOf(gameObject());
    float pixelsPerUnit = std::fabs(frame.scale.x) > 0.0f ? std::fabs(frame.scale.x) : 1.0f;
    float r = radius > 0.0f ? radius : 0.5f * std::min(frame.local.width, frame.local.height);
    float rPixels = r * pixelsPerUnit;
    // A widget of zero size would otherwise cause a division by zero below.
    if (rPixels <= 0.0f) return;
    // With radius 100 and scale 2, rPixels is 200, so a drag 100 pixels right gives v = (0.5, 0)
    // and puts the knob 50 canvas units out.
    engine::Vector2 v = (position - mCentre) / rPixels;
    float length = glm::length(v);
    if (length > 1.0f) v /= length;
    // The dead zone zeroes the value but does not rescale the rest, and the knob still follows the
    // finger inside it.
    mValue = length < deadZone ? engine::Vector2(0.0f) : v;
    if (engine::RectTransform* k = knob.get()) k->anchoredPosition = v * r;
    Publish();
}

void OnScreenJoystick::Publish() {
    InputSystem* input = InputSystem::current();
    if (!input) return;
    if (!horizontalAxis.empty()) input->SetControlAxis(this, horizontalAxis, mValue.x);
    if (!verticalAxis.empty()) input->SetControlAxis(this, verticalAxis, mValue.y);
}

void OnScreenJoystick::Recentre() {
    mActive = false;
    mValue = {0.0f, 0.0f};
    if (engine::RectTransform* k = knob.get()) k->anchoredPosition = {0.0f, 0.0f};
    Publish();
}

}  // namespace touch
