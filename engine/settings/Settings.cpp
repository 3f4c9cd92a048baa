/*
 * Keeps one table of the declared settings and fills them from JSON. A SettingBase enters the
 * table in its constructor and leaves it in its destructor, so the table points at settings it
 * does not own. Loading resets the settings first, then parses the text and walks its object,
 * matching dotted paths against the table and collecting a message for what does not fit. The same
 * table supplies the rows of the Markdown page.
 */
#include "engine/settings/Settings.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/core/OutsideData.h"

namespace engine {
namespace {

// Built on first use, so settings that are globals in different source files can register during
// static initialisation in whatever order those files run. The transparent std::less<> lets Find
// search by string_view without making a string, and the ordered map gives All its order by name.
std::map<std::string, SettingBase*, std::less<>>& Declared() {
    static std::map<std::string, SettingBase*, std::less<>> settings;
    return settings;
}

std::string JsonTypeName(const nlohmann::json& v) {
    // Tested before is_number, which also holds for integers: 3 gives "a whole number", 3.5 gives
    // "a number".
    if (v.is_number_integer()) return "a whole number";
    if (v.is_number()) return "a number";
    if (v.is_string()) return "a string";
    if (v.is_boolean()) return "true/false";
    if (v.is_array()) return "a list";
    if (v.is_null()) return "null";
    return "an object";
}

// Nested objects name settings by their dotted path.
void Apply(const nlohmann::json& object, const std::string& prefix, const std::string& source,
           std::vector<std::string>& problems) {
    // A setting given both flat and nested is assigned twice, so the later of the two accepted
    // values stands.
    for (const auto& [key, value] : object.items()) {
        std::string name = prefix.empty() ? key : prefix + "." + key;
        SettingBase* setting = Settings::Find(name);
        // The table is asked before descending, so a setting declared under this name gets its
        // object value whole, and only an unclaimed object counts as a group. {"store": {"file":
        // "x"}} recurses with the prefix "store" and looks up "store.file".
        if (!setting && value.is_object()) {
            Apply(value, name, source, problems);
            continue;
        }
        if (!setting) {
            problems.push_back(fmt::format("{}: unknown setting \"{}\" (ignored)", source, name));
        } else if (!setting->Assign(value)) {
            problems.push_back(fmt::format(
                "{}: setting \"{}\" expects {}, got {}; keeping its default {}", source, name,
                setting->typeName(), JsonTypeName(value), setting->defaultJson().dump()));
        }
    }
}

}  // namespace

SettingBase::SettingBase(std::string name, std::string description)
    : mName(std::move(name)), mDescription(std::move(description)) {
    // The derived part is not built yet, so Register may use the name, set just above, but nothing
    // that a derived class overrides.
    Settings::Register(this);
}

SettingBase::~SettingBase() {
    Settings::Unregister(this);
}

void Settings::Register(SettingBase* setting) {
    // emplace keeps an existing entry, so for a name declared twice the first setting stays in the
    // table.
    bool added = Declared().emplace(setting->name(), setting).second;
    IRONWAY_ASSERT(added && "a setting name is declared twice");
}

void Settings::Unregister(SettingBase* setting) {
    auto it = Declared().find(setting->name());
    // The pointer is compared because a setting whose name was already taken never got in;
    // destroying it must not remove the entry of the first one.
    if (it != Declared().end() && it->second == setting) Declared().erase(it);
}

SettingBase* Settings::Find(std::string_view name) {
    auto it = Declared().find(name);
    return it == Declared().end() ? nullptr : it->second;
}

std::vector<const SettingBase*> Settings::All() {
    std::vector<const SettingBase*> all;
    for (const auto& [name, setting] : Declared()) all.push_back(setting);
    return all;
}

void Settings::ResetToDefaults() {
    for (auto& [name, setting] : Declared()) setting->ResetToDefault();
}

Result<std::vector<std::string>> Settings::LoadFile(const std::string& path) {
    Result<std::string> text = ReadDataFile(path, kSettingsFileMaxBytes);
    if (!text) {
        // LoadText is not reached on this path, so without this reset the values of an earlier
        // load would survive a failed read.
        ResetToDefaults();
        return Error{fmt::format("settings file {} cannot be read: {}", path, text.error())};
    }
    return LoadText(text.value(), path);
}

Result<std::vector<std::string>> Settings::LoadText(const std::string& text,
                                                    const std::string& source) {
    // Done before parsing, so malformed text and a root that is not an object also end with
    // defaults, and a reload drops values that the new text leaves out.
    ResetToDefaults();
    JsonFault fault;
    Result<nlohmann::json> parsed = ParseJsonText(text, source, &fault);
    if (!parsed) {
        return Error{fmt::format("settings file {}: line {}, column {}: {}", source, fault.line,
                                 fault.column, fault.what)};
    }
    const nlohmann::json& root = parsed.value();
    if (!root.is_object()) {
        return Error{fmt::format("settings file {}: expected an object of settings, got {}", source,
                                 JsonTypeName(root))};
    }
    std::vector<std::string> problems;
    Apply(root, "", source, problems);
    for (const std::string& problem : problems) LogError("settings: " + problem);
    return problems;
}

std::string Settings::DocumentMarkdown() {
    std::string out =
        "# Settings\n\n"
        "The settings file is JSON; `ironway --settings FILE` reads it. Keys name the settings\n"
        "below, either flat (`{\"store.file\": \"prefs.db\"}`) or nested\n"
        "(`{\"store\": {\"file\": \"prefs.db\"}}`). A setting the file leaves out keeps its\n"
        "default; an unknown key or a value of the wrong type is reported with the file and the\n"
        "key, and that setting keeps its default.\n\n"
        "This page is generated from the declarations in the code: the settings test fails when\n"
        "it is out of date, and `IRONWAY_UPDATE_DOCS=1` on that test rewrites it.\n\n"
        "| Setting | Type | Default | Meaning |\n"
        "|---|---|---|---|\n";
    for (const SettingBase* s : All()) {
        std::string meaning = s->description();
        // A bare bar would end the table cell. The search resumes two characters on, past the
        // added backslash and the bar, or it would find the same bar forever: in "a|b" the bar is
        // at 1, and after the replacement the search goes on at 3, the b.
        for (size_t at = meaning.find('|'); at != std::string::npos;
             at = meaning.find('|', at + 2)) {
            meaning.replace(at, 1, "\\|");
        }
        out += fmt::format("| `{}` | {} | `{}` | {} |\n", s->name(), s->typeName(),
                           s->defaultJson().dump(), meaning);
    }
    return out;
}

}  // namespace engine
