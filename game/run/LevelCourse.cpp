/*
 * Picks out one entry of the levels list by the stored level number and switches the others off,
 * once, on Awake.
 */
#include "game/run/LevelCourse.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "game/core/MissingReference.h"
#include "game/run/RunServices.h"

namespace game {

IRONWAY_COMPONENT(LevelCourse) {
    r.field("levels", &LevelCourse::levels);
}

void LevelCourse::Awake() {
    if (!run_services::IsCareerMode()) return;  // the free ride has no course of its own
    // Levels count from 1 and the list from 0: level 3 shows levels[2], and a stored 0 gives -1,
    // which must be refused before the cast to size_t.
    const int level = run_services::SelectedLevel() - 1;
    if (level < 0 || static_cast<size_t>(level) >= levels.size()) {
        engine::LogError(
            fmt::format("LevelCourse: levels has no entry for level {} (index {}, {} entries)",
                        level + 1, level, levels.size()));
        return;
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // An unset entry is reported only for the chosen level; for another level there is nothing
        // to hide.
        if (!levels[i]) {
            if (static_cast<int>(i) == level) ReportMissing(*this, "levels");
            continue;
        }
        levels[i]->SetActive(static_cast<int>(i) == level);
    }
}

}  // namespace game
