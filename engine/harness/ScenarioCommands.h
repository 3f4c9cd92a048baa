// Scenario commands that modules add to the headless runner's language, next to their code:
//
//   static const bool kKeyCommands = engine::RegisterScenarioCommand(
//       "key.down", [](const engine::ScenarioArgs& args) -> engine::Result<void> { ... });
//
// The runner splits a line into words (quoted words keep their spaces) and hands the words
// after the command's name to the handler. A failed result stops the run; the runner adds the
// file and line to the message.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

using ScenarioArgs = std::vector<std::string>;
using ScenarioHandler = std::function<Result<void>(const ScenarioArgs& args)>;

bool RegisterScenarioCommand(std::string name, ScenarioHandler handler);
// Null when no module registered the command.
const ScenarioHandler* FindScenarioCommand(std::string_view name);

}  // namespace engine
