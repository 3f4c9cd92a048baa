/*
 * Parses a dump into raw and indexes its objects by path, so the accessors can chain lookups from
 * there. Those use at(), so a missing path, component or key throws and fails the test instead of
 * giving a default. logged() and count() read raw directly and treat a missing section as no
 * matches.
 */
#include "tests/support/ScenarioState.h"

#include <gtest/gtest.h>

#include <fstream>

using nlohmann::json;

namespace testing_support {

ScenarioState ScenarioState::Load(const std::string& path) {
    ScenarioState state;
    std::ifstream in(path);
    if (!in) {
        ADD_FAILURE() << "no dump at " << path;
        return state;
    }
    state.raw = json::parse(in);
    // Objects that share a path overwrite one another here and the last one stays; count() walks
    // raw, so it still counts each of them.
    for (const json& o : state.raw["objects"]) state.objects[o["path"]] = o;
    return state;
}

const json& ScenarioState::component(const std::string& path, const std::string& type) const {
    return objects.at(path).at("components").at(type);
}

const json& ScenarioState::field(const std::string& path, const std::string& type,
                                 const std::string& name) const {
    return component(path, type).at(name);
}

bool ScenarioState::active(const std::string& path) const {
    return at(path).at("activeInHierarchy").get<bool>();
}

bool ScenarioState::shown(const std::string& path) const {
    return at(path).at("active").get<bool>();
}

int ScenarioState::children(const std::string& path) const {
    return at(path).at("children").get<int>();
}

float ScenarioState::x(const std::string& path) const {
    return at(path).at("position").at(0).get<float>();
}

std::string ScenarioState::text(const std::string& path) const {
    return field(path, "Text", "text").get<std::string>();
}

int ScenarioState::pref(const std::string& key) const {
    return raw.at("prefs").at(key).at("value").get<int>();
}

bool ScenarioState::logged(const std::string& text) const {
    // On a const json, operator[] requires the key to exist, and raw is null after a failed load.
    if (!raw.contains("log")) return false;
    for (const json& line : raw["log"]) {
        if (line["text"] == text) return true;
    }
    return false;
}

int ScenarioState::count(const std::string& name) const {
    int n = 0;
    if (!raw.contains("objects")) return 0;
    for (const json& o : raw["objects"]) {
        const std::string path = o["path"].get<std::string>();
        // Searching back from position 0 matches only a prefix: "Crate" counts "Crate(Clone)" and
        // also "Crate2", but not the child "Crate/Lid".
        n += path.rfind(name, 0) == 0 && path.find('/') == std::string::npos;
    }
    return n;
}

}  // namespace testing_support
