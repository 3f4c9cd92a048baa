/*
 * Carries the player's quality and anti-aliasing choices from the preference store to the display
 * settings. A setter clamps its index, writes the choice to the store and calls Apply, which reads
 * the store back, checks it against the tables and assigns the settings. Since a setter takes the
 * same path as a later Apply, both give the same result. The getters read the display settings,
 * not the store, so they report what is in force.
 */
#include "game/frontend/RenderOptions.h"

#include <fmt/format.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/graphics/DisplaySettings.h"
#include "engine/graphics/RenderQuality.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/settings/Settings.h"

namespace game {

using engine::PlayerPrefs;

namespace {

int IndexOfQuality(std::string_view name) {
    const auto& names = RenderOptions::kQualities;
    const auto it = std::find(names.begin(), names.end(), name);
    // The match is exact and case-sensitive: "high" gives 2, while "High" gives -1.
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

int IndexOfMsaa(int samples) {
    const auto& choices = RenderOptions::kMsaaChoices;
    const auto it = std::find(choices.begin(), choices.end(), samples);
    return it == choices.end() ? -1 : static_cast<int>(it - choices.begin());
}

// Once per key and value: the options are applied on every scene load.
void ReportStored(const char* key, const std::string& value, const char* expected) {
    // Lives until the program ends, so the entry "Options.Msaa=3" is logged once, while a later
    // "Options.Msaa=5" is a new entry and gets its own line.
    static std::set<std::string> reported;
    if (!reported.insert(std::string(key) + "=" + value).second) return;
    engine::LogError(
        fmt::format("option \"{}\" holds {}, not one of {}; the settings file's "
                    "value stands",
                    key, value, expected));
}

void Assign(const char* setting, const nlohmann::json& value) {
    // A name that finds no setting is skipped silently.
    if (engine::SettingBase* s = engine::Settings::Find(setting)) s->Assign(value);
}

}  // namespace

int RenderOptions::qualityIndex() {
    const int index = IndexOfQuality(engine::DisplaySettings::quality().value());
    return index < 0 ? 1 : index;
}

int RenderOptions::msaaSamples() {
    const int own = engine::DisplaySettings::msaa().value();
    // A value outside kMsaaChoices means the quality decides. With 4 the result is 4; with -1 the
    // samples come from the level named by qualityIndex, which stays within 0 to 2 and so is a
    // valid table index.
    if (IndexOfMsaa(own) >= 0) return own;
    engine::RenderQuality level;
    engine::RenderQuality::Named(kQualities[qualityIndex()], level);
    return level.msaaSamples;
}

void RenderOptions::SetQuality(int index) {
    index = std::clamp(index, 0, static_cast<int>(kQualities.size()) - 1);
    // Stored before Apply, because Apply takes the value from the store. An index of 7 is clamped
    // to 2 and stores "high".
    PlayerPrefs::SetString(kQualityKey, std::string(kQualities[index]));
    Apply();
}

void RenderOptions::SetMsaaChoice(int index) {
    index = std::clamp(index, 0, static_cast<int>(kMsaaChoices.size()) - 1);
    PlayerPrefs::SetInt(kMsaaKey, kMsaaChoices[index]);
    Apply();
}

void RenderOptions::Apply() {
    if (PlayerPrefs::HasKey(kQualityKey)) {
        const std::string name = PlayerPrefs::GetString(kQualityKey);
        if (IndexOfQuality(name) >= 0)
            Assign("display.quality", name);
        else
            ReportStored(kQualityKey, "\"" + name + "\"", "low, medium, high");
    }
    if (PlayerPrefs::HasKey(kMsaaKey)) {
        // The fallback is -1 because it is not a valid choice: 0 would pass the check below and
        // switch multisampling off.
        const int samples = PlayerPrefs::GetInt(kMsaaKey, -1);
        if (IndexOfMsaa(samples) >= 0)
            Assign("display.msaa", samples);
        else
            ReportStored(kMsaaKey, std::to_string(samples), "0, 2, 4, 8");
    }
}

const char* RenderOptions::QualityLabel(int index) {
    static constexpr std::array<const char*, 3> kLabels{"LOW", "MEDIUM", "HIGH"};
    return kLabels[std::clamp(index, 0, static_cast<int>(kLabels.size()) - 1)];
}

const char* RenderOptions::MsaaLabel(int samples) {
    switch (samples) {
        case 2:
            return "2\u00d7";
        case 4:
            return "4\u00d7";
        case 8:
            return "8\u00d7";
        default:
            return "OFF";
    }
}

}  // namespace game
