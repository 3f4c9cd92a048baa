// The scenes of the build by name. Every scene change of the front end goes through here by
// name, so a new screen in the build table renumbers no button: the index is looked up in
// the table the scene manager loaded (content/scenes/build.json).
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/AsyncOperation.h"

namespace game::scenes {

inline constexpr std::string_view kStart = "0. Start";
inline constexpr std::string_view kMainMenu = "1- MainMenuLive";
inline constexpr std::string_view kLevelSelection = "2. Level Selection";
inline constexpr std::string_view kGameplay = "3. Gameplay";
// The garage: the vehicle and the track screens. Their select buttons open build index 4,
// which is the garage itself, so a confirmed choice reopens it from its first entries.
// The older level list's back target; the build has no scene of that name.
inline constexpr std::string_view kEnvironmentSelection = "Envoinment Selection";
inline constexpr std::string_view kGarage = "4. Garage";

// The build index of `name`, or -1 with an error line naming the scene.
int BuildIndexOf(std::string_view name);
// Loads `name` at the end of the frame; an unknown scene is an error line and nothing else.
void Load(std::string_view name);
// The held-back asynchronous load of `name`; null (with the error line) if it is unknown.
std::shared_ptr<engine::AsyncOperation> LoadAsync(std::string_view name);

}  // namespace game::scenes
