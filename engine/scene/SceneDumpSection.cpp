// The dump's "scene" section: the build index and name of the scene the world is running
// ({} in a world without a scene manager).
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/harness/StateDump.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

nlohmann::json DumpScene(const World& world) {
    nlohmann::json scene = nlohmann::json::object();
    if (const SceneManager* scenes = world.system<SceneManager>()) {
        scene["index"] = scenes->activeScene().index;
        scene["name"] = scenes->activeScene().name;
    }
    return scene;
}

const bool kSceneSection = RegisterWorldDumpSection("scene", DumpScene);

}  // namespace
}  // namespace engine
