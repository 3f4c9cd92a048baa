// The play-testing bot: plays career levels from the main menu the way a player does and
// reports each level's outcome.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/bot/LevelResult.h"
#include "engine/core/Result.h"

namespace bot {

struct LevelRange {
    int first = 1;
    int last = 10;
};

// "N" or "A-B" with 1 <= A <= B <= 10.
engine::Result<LevelRange> ParseLevelRange(const std::string& text);

// Where a level's replay goes: into a folder as "bot-level-N.scenario"; to a file as named when
// the bot plays one level, else with the level before its extension ("run-3.scenario").
std::string ReplayPath(const std::string& record, int level, bool oneLevel);

struct BotSession {
    uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    // A folder or file for each level's replay ("" records none).
    std::string record;
    // Also writes the state each level's replay ends in beside it (".json" for ".scenario"),
    // for checking that the replay plays back to it.
    bool dumpEnd = false;
};

class CareerBot {
public:
    explicit CareerBot(BotSession session) : mSession(std::move(session)) {}

    // Plays the levels in order, each in a world of its own from the main menu with the game's
    // random draws seeded afresh, so that its replay plays back alone. A range that starts past
    // level 1 starts from a save that has unlocked its first level; the save carries on from
    // level to level.
    std::vector<LevelResult> Play(LevelRange levels);

private:
    LevelResult PlayLevel(int level, bool first, bool oneLevel);

    BotSession mSession;
};

}  // namespace bot
