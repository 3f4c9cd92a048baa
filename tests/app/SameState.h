// Two dumps of the same session (a played one and its replay) hold the same state: the scene,
// the clocks, the store, the ad network and every object, field for field. The log is left
// out: a window and a sound card write lines of their own.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/ScenarioState.h"

namespace testing_support {

inline void ExpectSameState(const ScenarioState& played, const ScenarioState& replayed) {
    for (const char* key :
         {"scene", "frame", "time", "unscaledTime", "timeScale", "prefs", "ads"}) {
        EXPECT_EQ(played.raw.value(key, nlohmann::json()),
                  replayed.raw.value(key, nlohmann::json()))
            << "the dumps differ in " << key;
    }
    ASSERT_FALSE(played.objects.empty());
    EXPECT_EQ(played.objects.size(), replayed.objects.size());
    int differing = 0;
    for (const auto& [path, object] : played.objects) {
        auto other = replayed.objects.find(path);
        if (other == replayed.objects.end()) {
            ADD_FAILURE() << "the replay has no object \"" << path << "\"";
        } else if (other->second != object) {
            ADD_FAILURE() << "\"" << path << "\" differs:\n  played   " << object.dump()
                          << "\n  replayed " << other->second.dump();
        } else {
            continue;
        }
        if (++differing == 5) break;  // the first few tell the story
    }
}

}  // namespace testing_support
