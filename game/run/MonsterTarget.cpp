/*
 * Checks the monster, the target, the mover and its waypoint list in that order, and writes the
 * waypoint only when all are there, so a false result means the chase is unchanged.
 */
#include "game/run/MonsterTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/MissingReference.h"
#include "game/enemies/patrol.h"

namespace game {

bool PointMonsterAt(const engine::Component& reporter, engine::GameObject* monster,
                    engine::Transform* target) {
    if (!monster) {
        ReportMissing(reporter, "spider");
        return false;
    }
    if (!target) {
        ReportMissing(reporter, "monster's target");
        return false;
    }
    patrol* mover = monster->GetComponent<patrol>();
    if (!mover) {
        // A monster that does not walk waypoints has no chase to point: nothing to do.
        static bool said = false;
        // The flag is shared by all calls, so a second monster without a mover is not logged.
        if (!said) engine::Log("the monster has no patrol mover; its chase is left as it is");
        said = true;
        return false;
    }
    // Indexing an empty list would be undefined, so the first waypoint must already exist; it is
    // replaced, not added.
    if (mover->points.empty()) {
        ReportMissing(reporter, "spider's patrol.points[0]");
        return false;
    }
    mover->points[0] = target;
    return true;
}

}  // namespace game
