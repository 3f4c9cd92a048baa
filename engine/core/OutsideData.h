// The one door for data from outside the program: scene, template and settings files,
// scenario scripts and values, the build table, layer names and stored preferences. Whatever
// arrives is checked here before any loader looks at it: only regular files of a bounded
// size are read, text must be UTF-8, JSON may nest only so deep, and every failure of the
// JSON library becomes a message naming the file and the place instead of an exception.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Result.h"

namespace engine {

using json = nlohmann::json;

// Scene and template files can be large (a whole level); settings and scripts cannot.
constexpr size_t kSceneFileMaxBytes = size_t{64} << 20;
constexpr size_t kSettingsFileMaxBytes = size_t{16} << 20;
constexpr size_t kScenarioFileMaxBytes = size_t{16} << 20;
// Deeper JSON than this is refused: no content needs it and every walk over it recurses.
constexpr int kMaxJsonDepth = 64;

// Reads a whole regular file of at most `maxBytes`; devices, FIFOs, folders and larger files
// are refused without blocking or reading them. The error names the file.
Result<std::string> ReadDataFile(const std::string& path, size_t maxBytes);

bool IsValidUtf8(std::string_view text);
// Text with every byte that is not part of valid UTF-8 replaced by U+FFFD, for showing
// text that came in before it was checked.
std::string ReplaceInvalidUtf8(std::string_view text);

// Where and why a text was refused as JSON.
struct JsonFault {
    enum class Kind { Syntax, Range, Depth, Encoding };
    Kind kind = Kind::Syntax;
    size_t line = 1;
    size_t column = 1;
    std::string what;
};

// Parses JSON; the error is "SOURCE:LINE:COLUMN: WHAT". `fault`, when given, receives the
// parts of the error for callers that word it their own way.
Result<json> ParseJsonText(std::string_view text, const std::string& source,
                           JsonFault* fault = nullptr);
// ReadDataFile and ParseJsonText together.
Result<json> ReadJsonFile(const std::string& path, size_t maxBytes);

// A JSON whole number that fits `T`; nothing when it is not a whole number or out of range.
template <class T>
std::optional<T> JsonInteger(const json& value) {
    static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool>);
    if (value.is_number_unsigned()) {
        uint64_t v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(v);
    }
    if (value.is_number_integer()) {
        int64_t v = value.get<int64_t>();
        if constexpr (std::is_unsigned_v<T>) {
            if (v < 0 ||
                static_cast<uint64_t>(v) > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
                return std::nullopt;
            }
        } else {
            if (v < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                v > static_cast<int64_t>(std::numeric_limits<T>::max())) {
                return std::nullopt;
            }
        }
        return static_cast<T>(v);
    }
    return std::nullopt;
}

// A JSON number that is finite and fits `T` (float or double); nothing otherwise.
template <class T>
std::optional<T> JsonReal(const json& value) {
    static_assert(std::is_floating_point_v<T>);
    if (!value.is_number()) return std::nullopt;
    double v = value.get<double>();
    if (!(v >= -static_cast<double>(std::numeric_limits<T>::max()) &&
          v <= static_cast<double>(std::numeric_limits<T>::max()))) {
        return std::nullopt;
    }
    return static_cast<T>(v);
}

}  // namespace engine
