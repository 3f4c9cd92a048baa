/*
 * Turns the children of a level's course object into the list of stops a driver works through, and
 * answers the two questions asked of a stop each frame: how far ahead it lies and whether its lamp
 * is red.
 */
#include "app/bot/TrackAhead.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace bot {

namespace {
constexpr int kRedLamp = 1;
}  // namespace

TrackAhead TrackAhead::Read(const engine::World& world, int level) {
    TrackAhead ahead;
    const std::string root = fmt::format("TrackEvents/Level{}", level);
    engine::GameObject* course = world.FindByPath(root);
    if (!course) return ahead;
    // Stops keep the order of the course's children, and the driver obeys the first one not yet
    // done, so that order must follow the line.
    for (int i = 0; i < course->transform().childCount(); ++i) {
        engine::GameObject& piece = course->transform().GetChild(i)->gameObject();
        const std::string& name = piece.name();
        TrackStop stop;
        stop.name = name;
        stop.position = piece.transform().position();
        if (name.rfind("Station", 0) == 0) {
            stop.kind = TrackStop::Kind::Station;
        } else if (name == "SignalCrossing" || name == "RoadCrossing") {
            stop.kind = TrackStop::Kind::Signal;
            stop.signal = world.FindByPath(root + "/" + name + "/Signal1");
        } else if (name == "Parking") {
            stop.kind = TrackStop::Kind::Parking;
        } else {
            continue;
        }
        ahead.mStops.push_back(stop);
    }
    return ahead;
}

float TrackAhead::DistanceAhead(const engine::GameObject& engineBody,
                                const engine::Vector3& point) {
    const engine::Transform& t = engineBody.transform();
    engine::Vector3 along = t.forward();
    along.y = 0.0f;
    engine::Vector3 offset = point - t.position();
    offset.y = 0.0f;
    const float length = glm::length(along);
    // An engine pointing straight up or down has no heading on the ground, so the plain distance
    // is given, which is never negative.
    if (length <= 0.0f) return glm::length(offset);
    // Only the part along the heading counts: a point 30 ahead and 4 to the side gives 30, one 5
    // behind gives -5.
    return glm::dot(offset, along / length);
}

bool TrackAhead::IsRed(const TrackStop& stop) {
    // A missing lamp post or one without a second child reads as not red, so the train isn't held
    // there.
    if (!stop.signal || stop.signal->transform().childCount() <= kRedLamp) return false;
    return stop.signal->transform().GetChild(kRedLamp)->gameObject().activeSelf();
}

}  // namespace bot
