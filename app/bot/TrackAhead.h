// What the driver sees down the line: the level's stations, signalled crossings and parking
// place, and how far ahead of the engine each lies. Read from the level's course the way a
// driver reads boards and lamps from the cab.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace bot {

struct TrackStop {
    enum class Kind { Station, Signal, Parking };
    Kind kind = Kind::Station;
    std::string name;
    engine::Vector3 position{0.0f};
    // The lamp post of a signalled crossing (child 1 is the red lamp).
    engine::GameObject* signal = nullptr;
    bool done = false;
};

class TrackAhead {
public:
    // The course of career level `level` (1-based); empty when the scene has none.
    static TrackAhead Read(const engine::World& world, int level);

    std::vector<TrackStop>& stops() { return mStops; }
    const std::vector<TrackStop>& stops() const { return mStops; }

    // How far along the engine's heading a point lies (negative: behind).
    static float DistanceAhead(const engine::GameObject& engineBody, const engine::Vector3& point);
    static bool IsRed(const TrackStop& stop);

private:
    std::vector<TrackStop> mStops;
};

}  // namespace bot
