/*
 * Thin calls into the current scene manager that let callers name a scene instead of numbering it.
 */
#include "game/core/SceneTable.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace game::scenes {

int BuildIndexOf(std::string_view name) {
    if (const engine::SceneInfo* scene = engine::SceneManager::current().Find(name)) {
        return scene->index;
    }
    engine::LogError("the build table has no scene \"" + std::string(name) + "\"");
    // No scene has a negative index, so a caller has to test for -1 before using the result.
    return -1;
}

void Load(std::string_view name) {
    engine::SceneManager::current().LoadScene(name);
}

std::shared_ptr<engine::AsyncOperation> LoadAsync(std::string_view name) {
    return engine::SceneManager::current().LoadSceneAsync(name);
}

}  // namespace game::scenes
