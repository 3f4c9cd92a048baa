// One entry of the preference store: a 32-bit int, a 32-bit float or a string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PrefKind { Int, Float, String };

using PrefValue = std::variant<int32_t, float, std::string>;

inline PrefKind KindOf(const PrefValue& value) {
    return static_cast<PrefKind>(value.index());
}

// "int", "float" or "string": the names the store file and the state dump use.
std::string_view KindName(PrefKind kind);

}  // namespace engine
