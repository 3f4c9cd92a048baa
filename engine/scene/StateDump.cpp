/*
 * Turns the running world into JSON, either as a value (DumpState) or as text written to a stream
 * (WriteState). Both start from StateWithoutLog, which gathers the scene, the clocks, the
 * registered sections and the object tree and leaves "log" as an empty array. DumpState fills that
 * array, while WriteState cuts the text at it and writes the log lines one by one in between.
 */
#include "engine/scene/StateDump.h"

#include <fmt/format.h>

#include <map>
#include <ostream>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Built on first use, so sections can be registered from static initializers in any order.
std::map<std::string, std::function<json()>>& Sections() {
    static std::map<std::string, std::function<json()>> sections;
    return sections;
}

json Vec(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

json DumpComponents(const GameObject& object) {
    json out = json::object();
    std::map<std::string, int> seen;
    for (const auto& c : object.components()) {
        const TypeInfo* type = c->type();
        // Components without a type or a create function are left out and don't count in the
        // numbering below.
        if (!type || !type->create) continue;
        int n = seen[type->name]++;
        // Repeated types stay apart: three of type Foo become "Foo", "Foo[1]" and "Foo[2]".
        std::string key = n ? fmt::format("{}[{}]", type->name, n) : type->name;
        json fields = json::object();
        fields["enabled"] = c->enabled();
        // The field getters take an untyped pointer, so it has to be the one the type itself
        // supplies.
        void* self = type->self(c.get());
        for (const FieldInfo* f : type->AllFields()) fields[f->name] = f->get(self);
        out[key] = std::move(fields);
    }
    return out;
}

// Appends the object before its children, giving a flat list in depth-first order; "path" and
// "children" preserve the hierarchy. Inactive objects are included.
void DumpTree(const GameObject& object, json& list) {
    const Transform& t = object.transform();
    json o;
    o["path"] = World::PathOf(object);
    o["name"] = object.name();
    o["active"] = object.activeSelf();
    o["activeInHierarchy"] = object.activeInHierarchy();
    o["tag"] = object.tag();
    o["layer"] = object.layer();
    o["position"] = Vec(t.position());
    o["rotation"] = Vec(t.eulerAngles());
    o["children"] = t.childCount();
    o["components"] = DumpComponents(object);
    list.push_back(std::move(o));
    for (const Transform* child : t.children()) DumpTree(child->gameObject(), list);
}

}  // namespace

// A second registration under the same name replaces the first.
bool RegisterDumpSection(std::string name, std::function<json()> produce) {
    Sections()[std::move(name)] = std::move(produce);
    return true;
}

namespace {

json LogLineJson(const LogLine& line) {
    return {{"frame", line.frame},
            {"time", line.time},
            {"unscaledTime", line.unscaledTime},
            {"level", line.level == LogLevel::Error ? "error" : "info"},
            {"text", line.text}};
}

// Invalid UTF-8 is written as the replacement character; the library's default handler would throw
// instead.
std::string DumpText(const json& value) {
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

json StateWithoutLog(const World& world) {
    json state;
    json scene = json::object();
    // Without a scene manager, "scene" stays an empty object.
    if (const SceneManager* scenes = world.system<SceneManager>()) {
        scene["index"] = scenes->activeScene().index;
        scene["name"] = scenes->activeScene().name;
    }
    state["scene"] = scene;
    const TimeState& time = world.time();
    state["frame"] = time.frameCount;
    state["time"] = time.time;
    state["unscaledTime"] = time.unscaledTime;
    state["timeScale"] = time.timeScale;
    state["prefs"] = json::object();
    // A section may replace what is set above, as with the empty "prefs" default, but not "log" or
    // "objects", which are assigned afterwards.
    for (const auto& [name, produce] : Sections()) state[name] = produce();
    // WriteState searches for this empty array in the text, so it must stay present and empty
    // here.
    state["log"] = json::array();
    json objects = json::array();
    for (const GameObject* root : world.roots()) DumpTree(*root, objects);
    state["objects"] = std::move(objects);
    return state;
}

}  // namespace

json DumpState(const World& world) {
    json state = StateWithoutLog(world);
    json& log = state["log"];
    for (const LogLine& line : LogLines()) log.push_back(LogLineJson(line));
    return state;
}

// Formats one log line at a time, so the log is never held as a single JSON tree or string.
void WriteState(const World& world, std::ostream& out) {
    const std::string text = DumpText(StateWithoutLog(world));
    // Top-level keys are the only ones two spaces in, and text never holds a bare newline,
    // so this marks the empty log exactly once.
    const std::string marker = "\n  \"log\": []";
    size_t at = text.find(marker);
    out.write(text.data(), static_cast<std::streamsize>(at));
    out << "\n  \"log\": ";
    const auto& lines = LogLines();
    if (lines.empty()) {
        out << "[]";
    } else {
        out << "[\n";
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string entry = DumpText(LogLineJson(lines[i]));
            out << "    ";
            // Each entry is formatted as if it stood at the top level, so its lines are shifted
            // four spaces: braces land at column 4 and fields at 6, matching the two-space indent
            // around them. Newlines inside log text are escaped, so the shift never alters it.
            for (char c : entry) {
                out.put(c);
                if (c == '\n') out << "    ";
            }
            out << (i + 1 < lines.size() ? ",\n" : "\n");
        }
        out << "  ]";
    }
    // Resumes right after the marker, with the comma and the keys that follow "log".
    out.write(text.data() + at + marker.size(),
              static_cast<std::streamsize>(text.size() - at - marker.size()));
    out << "\n";
}

}  // namespace engine
