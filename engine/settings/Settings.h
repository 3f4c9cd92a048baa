// The settings file: JSON whose keys name declared settings, flat ("store.file": "...") or
// nested ({"store": {"file": "..."}}). Every setting not in the file keeps its default.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "engine/settings/Setting.h"

namespace engine {

class Settings {
public:
    // Resets every setting to its default, then applies the file. An unreadable or malformed
    // file is an error naming the file and the place, and every setting keeps its default.
    // Unknown keys and values of the wrong type are logged (file and key) and returned as
    // problems; those settings keep their defaults and the rest of the file applies.
    static Result<std::vector<std::string>> LoadFile(const std::string& path);
    static Result<std::vector<std::string>> LoadText(const std::string& text,
                                                     const std::string& source);
    static void ResetToDefaults();

    static SettingBase* Find(std::string_view name);
    // Every declared setting, by name.
    static std::vector<const SettingBase*> All();
    // docs/settings.md: the table of every declared setting with its default and meaning.
    static std::string DocumentMarkdown();

private:
    friend class SettingBase;
    static void Register(SettingBase* setting);
    static void Unregister(SettingBase* setting);
};

}  // namespace engine
