// Builds objects from scene and template files (JSON). A file with any error is refused
// whole: nothing of it stays in the world, and the message names the file, the place in
// it and what is wrong.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/core/World.h"

namespace engine {

class SceneLoader {
public:
    explicit SceneLoader(World& world) : mWorld(world) {}

    // Builds a scene file's roots, held asleep; the caller wakes them (World::ActivateLoaded).
    Result<std::vector<GameObject*>> LoadScene(const std::string& path);
    // Builds a scene from JSON text already read; `source` names it in messages.
    Result<std::vector<GameObject*>> LoadSceneText(const std::string& text, const std::string& source);
    // The template `name` (content/templates/<name>.json), loaded once per world.
    Result<GameObject*> LoadTemplate(const std::string& name);

private:
    // Templates inside templates inside ... no deeper than this.
    static constexpr size_t kMaxTemplateNesting = 32;

    World& mWorld;
    // The templates being built right now, outermost first.
    std::vector<std::string> mTemplateChain;
};

// Reads a whole scene or template file (a regular file of bounded size); the error names
// the file.
Result<std::string> ReadTextFile(const std::string& path);

}  // namespace engine
