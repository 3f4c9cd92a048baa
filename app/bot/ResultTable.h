// The bot's report: a line per level and a total.
#pragma once

#include <string>
#include <vector>

#include "app/bot/LevelResult.h"

namespace bot {

std::string FormatResultTable(const std::vector<LevelResult>& results);

}  // namespace bot
