/*
 * Each frame, projects the target plus its offset through the main camera, limits the result to
 * the screen less half the widget's size, and moves the image there. The distance text comes last,
 * so a missing text still leaves a marker that follows. Directions and distances are measured from
 * this component's own transform, while the projection uses the camera. An unset target ends the
 * update before anything is reported.
 */
#include "game/run/MissionWaypoint.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/core/MissingReference.h"

namespace game {

engine::Ref<MissionWaypoint> MissionWaypoint::instance;

IRONWAY_COMPONENT(MissionWaypoint) {
    r.field("img", &MissionWaypoint::img);
    r.field("target", &MissionWaypoint::target);
    r.field("meter", &MissionWaypoint::meter);
    r.field("offset", &MissionWaypoint::offset);
}

namespace {

// Moves the widget so that its pivot sits on the screen point (pixels).
void PlaceAt(engine::RectTransform& widget, const engine::Vector2& point) {
    const engine::Rect now = widget.rect();
    // The pivot in pixels: a rect at x 100, 40 wide, with pivot.x 0.5 gives 120. To reach 150 at
    // scale 2, anchoredPosition grows by 30 / 2 = 15.
    const engine::Vector2 pivot{now.x + widget.pivot.x * now.width,
                                now.y + widget.pivot.y * now.height};
    const engine::Vector2 scale = engine::RectTransform::FrameOf(widget.gameObject()).scale;
    // A widget scaled to zero cannot be placed by dividing, so it stays put.
    if (scale.x == 0.0f || scale.y == 0.0f) return;
    widget.anchoredPosition += (point - pivot) / scale;
}

}  // namespace

void MissionWaypoint::Start() {
    instance = this;
}

void MissionWaypoint::OnDestroy() {
    // A marker started later may have taken over instance; that reference must survive this one's
    // end.
    if (instance.get() == this) instance = nullptr;
}

void MissionWaypoint::Update() {
    if (!target) return;
    if (!img) {
        ReportMissing(*this, "img");
        return;
    }
    auto* widget = img->GetComponent<engine::RectTransform>();
    engine::Camera* camera = engine::Camera::main();
    if (!widget || !camera) {
        ReportMissing(*this, !widget ? "img's RectTransform" : "main camera");
        return;
    }
    const engine::Rect box = widget->rect();
    const float minX = box.width / 2.0f;
    const float maxX = static_cast<float>(engine::Screen::width()) - minX;
    const float minY = box.height / 2.0f;
    const float maxY = static_cast<float>(engine::Screen::height()) - minY;

    const engine::Vector3 goal = target->position();
    engine::Vector3 p = camera->WorldToScreenPoint(goal + offset);
    // Behind us the projection mirrors: stick to the edge on the side away from it.
    if (glm::dot(goal - transform().position(), transform().forward()) < 0.0f) {
        // On a screen 1000 wide, a mirrored x of 300 is left of 500, so the marker goes to the
        // right edge.
        p.x = p.x < static_cast<float>(engine::Screen::width() / 2) ? maxX : minX;
    }
    // std::clamp needs its low bound no higher than its high one. A widget 1200 wide on a screen
    // of 1000 gives 600 and 400; the max makes both 600.
    p.x = std::clamp(p.x, minX, std::max(minX, maxX));
    p.y = std::clamp(p.y, minY, std::max(minY, maxY));
    PlaceAt(*widget, {p.x, p.y});

    if (!meter) {
        ReportMissing(*this, "meter");
        return;
    }
    const float distance = glm::distance(transform().position(), goal);
    // The cast drops the fraction, so 12.9 reads "12m"; the offset is left out of the distance.
    meter->text = std::to_string(static_cast<int>(distance)) + "m";
}

}  // namespace game
