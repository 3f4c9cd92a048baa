// Where the game's content (scenes, templates, sounds) is read from.
#pragma once

#include <string>

namespace engine {

// The content folder: the IRONWAY_CONTENT environment variable, else the one set by
// SetContentDir, else the source tree's content/ folder.
const std::string& ContentDir();
void SetContentDir(std::string dir);
// A path under the content folder ("scenes/Demo.json" -> ".../content/scenes/Demo.json").
std::string ContentPath(const std::string& relative);

}  // namespace engine
