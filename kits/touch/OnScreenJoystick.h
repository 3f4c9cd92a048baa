// An on-screen stick: dragging from its centre drives two axes (by default "Horizontal" and
// "Vertical"), -1..1 at `radius` canvas units out. As a look pad (`lookPad`), the drag's
// motion drives them instead, like a mouse ("Mouse X"/"Mouse Y" at 0.1 per pixel).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace touch {

class OnScreenJoystick : public engine::Component, public engine::PointerHandler {
public:
    std::string horizontalAxis = "Horizontal";
    std::string verticalAxis = "Vertical";
    float radius = 0.0f;       // canvas units; 0 uses half the stick's smaller side
    float deadZone = 0.1f;     // fraction of the radius that reads as centred
    bool followPress = false;  // the centre is where the finger lands, not the widget's centre
    bool lookPad = false;
    float lookSensitivity = 0.1f;             // axis units per pixel, for a look pad
    engine::Ref<engine::RectTransform> knob;  // moved with the finger to show the stick

    engine::Vector2 value() const { return mValue; }

    void OnPointerDown(const engine::PointerEvent& event) override;
    void OnDrag(const engine::PointerEvent& event) override;
    void OnPointerUp(const engine::PointerEvent& event) override { Recentre(); }

protected:
    void OnDisable() override { Recentre(); }
    void OnDestroy() override { Recentre(); }

private:
    void MoveTo(const engine::Vector2& position);
    void Publish();
    void Recentre();

    engine::Vector2 mCentre{0.0f};
    engine::Vector2 mValue{0.0f};
    bool mActive = false;
};

}  // namespace touch
