// A named, documented setting that a module declares next to its code:
//
//   const engine::Setting<std::string> kOpener{"device.opener", "xdg-open",
//                                              "program that opens addresses"};
//   ... RunOpener(kOpener.value(), url);
//
// The settings file (engine/settings/Settings.h) sets it by name; until then, and whenever the
// file gives a value of the wrong type, it holds its default.
#pragma once

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class SettingBase {
public:
    SettingBase(std::string name, std::string description);
    virtual ~SettingBase();
    SettingBase(const SettingBase&) = delete;
    SettingBase& operator=(const SettingBase&) = delete;

    const std::string& name() const { return mName; }
    const std::string& description() const { return mDescription; }
    // "bool", "int", "float", "string" or "list of strings".
    virtual std::string_view typeName() const = 0;
    virtual nlohmann::json defaultJson() const = 0;
    virtual nlohmann::json valueJson() const = 0;
    // Takes a value from the settings file; false (value unchanged) when its type is wrong.
    virtual bool Assign(const nlohmann::json& value) = 0;
    virtual void ResetToDefault() = 0;

private:
    std::string mName;
    std::string mDescription;
};

template <class T>
class Setting final : public SettingBase {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, double> || std::is_same_v<T, std::string> ||
                      std::is_same_v<T, std::vector<std::string>>,
                  "settings are bool, int, float, double, string or a list of strings");

public:
    Setting(std::string name, T defaultValue, std::string description)
        : SettingBase(std::move(name), std::move(description)),
          mDefault(defaultValue),
          mValue(std::move(defaultValue)) {}

    const T& value() const { return mValue; }
    const T& defaultValue() const { return mDefault; }

    std::string_view typeName() const override {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        if constexpr (std::is_same_v<T, int>) return "int";
        if constexpr (std::is_floating_point_v<T>) return "float";
        if constexpr (std::is_same_v<T, std::string>) return "string";
        if constexpr (std::is_same_v<T, std::vector<std::string>>) return "list of strings";
    }
    nlohmann::json defaultJson() const override { return mDefault; }
    nlohmann::json valueJson() const override { return mValue; }

    bool Assign(const nlohmann::json& v) override {
        if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) return false;
        } else if constexpr (std::is_same_v<T, int>) {
            if (!v.is_number_integer()) return false;
            if (v.is_number_unsigned()
                    ? v.get<uint64_t>() > uint64_t(INT32_MAX)
                    : (v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX)) {
                return false;
            }
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!v.is_number()) return false;
            // Finite and within the type's range: a float cannot hold 1e300.
            double d = v.get<double>();
            if (!(d >= -double(std::numeric_limits<T>::max()) &&
                  d <= double(std::numeric_limits<T>::max()))) {
                return false;
            }
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) return false;
        } else {
            if (!v.is_array()) return false;
            for (const auto& item : v) {
                if (!item.is_string()) return false;
            }
        }
        mValue = v.get<T>();
        return true;
    }
    void ResetToDefault() override { mValue = mDefault; }

private:
    T mDefault;
    T mValue;
};

}  // namespace engine
