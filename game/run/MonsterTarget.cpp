#include "game/run/MonsterTarget.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTraits.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/run/MissingReference.h"

namespace game {

namespace {

// Resolves the waypoint paths read back from the mover: the new target by identity, the
// others in the running world.
class WaypointContext final : public engine::FieldContext {
public:
    WaypointContext(engine::World& world, engine::GameObject& target, std::string targetPath)
        : mWorld(world), mTarget(target), mTargetPath(std::move(targetPath)) {}
    void ResolveObject(const std::string& path,
                       std::function<void(engine::GameObject*)> assign) override {
        assign(FindNow(path));
    }
    engine::GameObject* FindNow(const std::string& path) override {
        return path == mTargetPath ? &mTarget : mWorld.FindByPath(path);
    }

private:
    engine::World& mWorld;
    engine::GameObject& mTarget;
    std::string mTargetPath;
};

}  // namespace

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
    const engine::TypeInfo* patrolType = engine::Registry::Get().Find("patrol");
    engine::Component* patrol = patrolType ? monster->GetComponent(*patrolType) : nullptr;
    if (!patrol) {
        // A monster that does not walk waypoints has no chase to point: nothing to do.
        static bool said = false;
        if (!said) engine::Log("the monster has no patrol mover; its chase is left as it is");
        said = true;
        return false;
    }
    const engine::FieldInfo* points = patrolType->FindField("points");
    if (!points) {
        ReportMissing(reporter, "spider's patrol.points");
        return false;
    }
    void* self = patrolType->self(patrol);
    nlohmann::json waypoints = points->get(self);
    if (!waypoints.is_array() || waypoints.empty()) {
        ReportMissing(reporter, "spider's patrol.points[0]");
        return false;
    }
    std::string path = engine::World::PathOf(target->gameObject());
    waypoints[0] = path;
    WaypointContext context(monster->world(), target->gameObject(), path);
    try {
        points->set(self, waypoints, context);
    } catch (const engine::FieldError& e) {
        engine::LogError(
            fmt::format("patrol.points on \"{}\": {}", engine::World::PathOf(*monster), e.what()));
        return false;
    }
    return true;
}

}  // namespace game
