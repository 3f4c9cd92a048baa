// A scenario dump read back for a test's checks: the whole document, and each object by its
// path so a check names the object the way a scenario line does.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

class ScenarioState {
public:
    // Reads the dump at path; a missing or unreadable file fails the test and gives an empty
    // state, so the checks that follow fail on their own instead of crashing.
    static ScenarioState Load(const std::string& path);

    bool has(const std::string& path) const { return objects.count(path) > 0; }
    const nlohmann::json& at(const std::string& path) const { return objects.at(path); }
    const nlohmann::json& component(const std::string& path, const std::string& type) const;
    const nlohmann::json& field(const std::string& path, const std::string& type,
                                const std::string& name) const;
    // Shown in the hierarchy: the object and all its parents are active.
    bool active(const std::string& path) const;
    // The object's own active flag, whatever its parents are.
    bool shown(const std::string& path) const;
    int children(const std::string& path) const;
    float x(const std::string& path) const;
    std::string text(const std::string& path) const;
    int pref(const std::string& key) const;
    bool logged(const std::string& text) const;
    // Root objects whose name starts with name (clones carry a "(Clone)" suffix).
    int count(const std::string& name) const;

    nlohmann::json raw;
    std::map<std::string, nlohmann::json> objects;
};

}  // namespace testing_support
