/*
 * Turns a world into JSON, either as one value in memory (DumpState) or streamed as text
 * (WriteState). Both start from StateHead, which fills in the clocks, runs the registered section
 * producers and leaves the log and object arrays empty. DumpState appends to those arrays, while
 * WriteState prints the head and writes the entries into the gaps. Both build entries with
 * LogLineJson and ObjectJson, so the outputs agree as long as the streaming helpers copy the
 * indentation and separators of dump(2).
 */
#include "engine/harness/StateDump.h"

#include <fmt/format.h>

#include <map>
#include <ostream>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine {
namespace {

// Built on first use, so other source files can register sections from their own static
// initialisers in whatever order those run.
std::map<std::string, std::function<json(const World&)>>& Sections() {
    static std::map<std::string, std::function<json(const World&)>> sections;
    return sections;
}

json Vec(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

json DumpComponents(const GameObject& object) {
    json out = json::object();
    std::map<std::string, int> seen;
    for (const auto& c : object.components()) {
        const TypeInfo* type = c->type();
        if (!type || !type->create) continue;
        // n counts the earlier components of this type: the first keeps the plain name, the second
        // becomes "Name[1]", the third "Name[2]", so none overwrites another.
        int n = seen[type->name]++;
        std::string key = n ? fmt::format("{}[{}]", type->name, n) : type->name;
        json fields = json::object();
        fields["enabled"] = c->enabled();
        void* self = type->self(c.get());
        for (const FieldInfo* f : type->AllFields()) fields[f->name] = f->get(self);
        out[key] = std::move(fields);
    }
    return out;
}

json ObjectJson(const GameObject& object) {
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
    return o;
}

// Parent first, then its children in order, all into one flat list; the nesting shows only in each
// entry's path.
void DumpTree(const GameObject& object, json& list) {
    list.push_back(ObjectJson(object));
    for (const Transform* child : object.transform().children())
        DumpTree(child->gameObject(), list);
}

}  // namespace

bool RegisterDumpSection(std::string name, std::function<json()> produce) {
    // The wrapper ignores the world, so both kinds of section share one map, and a later
    // registration under the same name wins.
    return RegisterWorldDumpSection(
        std::move(name), [produce = std::move(produce)](const World&) { return produce(); });
}

bool RegisterWorldDumpSection(std::string name, std::function<json(const World&)> produce) {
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

std::string DumpText(const json& value) {
    // The replace handler turns invalid UTF-8 into U+FFFD; the default one would throw and lose
    // the dump.
    return value.dump(2, ' ', false, json::error_handler_t::replace);
}

// The state with the log and the objects left empty: WriteState streams those two.
json StateHead(const World& world) {
    json state;
    state["scene"] = json::object();
    const TimeState& time = world.time();
    state["frame"] = time.frameCount;
    state["time"] = time.time;
    state["unscaledTime"] = time.unscaledTime;
    state["timeScale"] = time.timeScale;
    state["prefs"] = json::object();
    // Runs after the defaults, so a registered "scene" or "prefs" replaces its empty object, and
    // before the two arrays, so a section cannot fill the places WriteState searches for.
    for (const auto& [name, produce] : Sections()) state[name] = produce(world);
    state["log"] = json::array();
    state["objects"] = json::array();
    return state;
}

// Writes `entry` as an element of a top-level array: four spaces in, as dump(2) puts it.
void WriteElement(std::ostream& out, const std::string& entry) {
    out << "    ";
    size_t from = 0;
    // The entry was dumped from column zero, so four spaces go in after each of its newlines: a
    // field at two spaces ends up at six.
    for (size_t nl = entry.find('\n'); nl != std::string::npos; nl = entry.find('\n', from)) {
        out.write(entry.data() + from, static_cast<std::streamsize>(nl + 1 - from));
        out << "    ";
        from = nl + 1;
    }
    out.write(entry.data() + from, static_cast<std::streamsize>(entry.size() - from));
}

// One object's entry at a time, in hierarchy order, so a large scene is never held whole.
void WriteTree(std::ostream& out, const GameObject& object, bool& first) {
    // The flag is shared by reference through the whole recursion: only the first object of the
    // list goes without a comma, not the first child of each parent.
    out << (first ? "\n" : ",\n");
    first = false;
    WriteElement(out, DumpText(ObjectJson(object)));
    for (const Transform* child : object.transform().children()) {
        WriteTree(out, child->gameObject(), first);
    }
}

void WriteLog(std::ostream& out) {
    const auto& lines = LogLines();
    if (lines.empty()) {
        out << "[]";
        return;
    }
    out << "[";
    bool first = true;
    for (const LogLine& line : lines) {
        out << (first ? "\n" : ",\n");
        first = false;
        WriteElement(out, DumpText(LogLineJson(line)));
    }
    out << "\n  ]";
}

void WriteObjects(std::ostream& out, const World& world) {
    if (world.roots().empty()) {
        out << "[]";
        return;
    }
    out << "[";
    bool first = true;
    for (const GameObject* root : world.roots()) WriteTree(out, *root, first);
    out << "\n  ]";
}

}  // namespace

json DumpState(const World& world) {
    json state = StateHead(world);
    json& log = state["log"];
    for (const LogLine& line : LogLines()) log.push_back(LogLineJson(line));
    json& objects = state["objects"];
    for (const GameObject* root : world.roots()) DumpTree(*root, objects);
    return state;
}

void WriteState(const World& world, std::ostream& out) {
    const std::string text = DumpText(StateHead(world));
    // Top-level keys are the only ones two spaces in, and text never holds a bare newline,
    // so each marks its empty array exactly once. The log and the objects are written one
    // entry at a time in their places.
    struct Hole {
        std::string_view marker;
        void (*write)(std::ostream&, const World&);
    };
    const Hole holes[] = {
        {"\n  \"log\": []", [](std::ostream& o, const World&) { WriteLog(o); }},
        {"\n  \"objects\": []", [](std::ostream& o, const World& w) { WriteObjects(o, w); }},
    };
    // The JSON object keeps its keys sorted, so "log" comes before "objects"; the holes must be
    // listed in that order because the search only moves forward.
    size_t from = 0;
    for (const Hole& hole : holes) {
        const size_t at = text.find(hole.marker, from);
        // The log marker is 12 characters long, so the copy stops 10 past its start, just before
        // the brackets, which the writer supplies itself.
        const size_t keyEnd = at + hole.marker.size() - 2;  // up to the empty brackets
        out.write(text.data() + from, static_cast<std::streamsize>(keyEnd - from));
        hole.write(out, world);
        from = at + hole.marker.size();
    }
    out.write(text.data() + from, static_cast<std::streamsize>(text.size() - from));
    out << "\n";
}

}  // namespace engine
