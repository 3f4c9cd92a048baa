// Enum fields that scene files may write by name ("Radial360") as well as by number.
// Dumps keep writing the number, as for every other enum field.
#pragma once

#include <array>
#include <string_view>

#include "engine/core/FieldTraits.h"

namespace engine {

// Shared by the specialisations that IRONWAY_NAMED_ENUM_FIELD declares. A name's index is cast
// straight to the enum, so reordering the values without the names would make files read as the
// wrong value.
template <class E, size_t N>
struct NamedEnumTraits {
    static constexpr bool kHasReferences = false;
    static json ToJson(E v) { return static_cast<long long>(v); }
    // Assigns v only once the value is accepted, so a throw leaves it as it was.
    static void FromJson(E& v, const json& j, FieldContext&,
                         const std::array<const char*, N>& names) {
        if (j.is_number_integer()) {
            long long n = j.get<long long>();
            // Checked before the cast, and in long long, so a large number is not narrowed into
            // range first. RenderMode has three names: 0 to 2 pass, and 3 throws "expected 0..2,
            // got 3".
            if (n < 0 || n >= static_cast<long long>(N)) {
                throw FieldError("expected 0.." + std::to_string(N - 1) + ", got " + j.dump());
            }
            v = static_cast<E>(n);
            return;
        }
        if (j.is_string()) {
            for (size_t i = 0; i < N; ++i) {
                // The match is exact, including case: "WorldSpace" is found, "worldspace" ends in
                // the error below.
                if (j.get<std::string>() == names[i]) {
                    v = static_cast<E>(i);
                    return;
                }
            }
            std::string known;
            // The list is empty only before the first name, so the separator goes between names
            // and not in front.
            for (const char* n : names) known += (known.empty() ? "" : ", ") + std::string(n);
            throw FieldError("unknown name " + j.dump() + " (one of " + known + ")");
        }
        // Fractional numbers end here too: 2.0 is stored as a float, so it fails the whole number
        // test above.
        throw FieldError("expected a name or a whole number, got " + JsonKindName(j));
    }
    // An enum value holds no references, in line with kHasReferences, so there is nothing to
    // remap.
    static void Remap(E&, const RemapTable&) {}
};

}  // namespace engine

// Declares the field traits of an enum whose values run 0..N-1 in the order of the names.
#define IRONWAY_NAMED_ENUM_FIELD(EnumType, ...)                                                 \
    template <>                                                                                 \
    struct engine::FieldTraits<EnumType> {                                                      \
        static constexpr std::array kNames{__VA_ARGS__};                                        \
        using Base = ::engine::NamedEnumTraits<EnumType, kNames.size()>;                        \
        static constexpr bool kHasReferences = false;                                           \
        static const char* Name() { return "enum"; }                                            \
        static ::engine::json ToJson(EnumType v) { return Base::ToJson(v); }                    \
        static void FromJson(EnumType& v, const ::engine::json& j, ::engine::FieldContext& c) { \
            Base::FromJson(v, j, c, kNames);                                                    \
        }                                                                                       \
        static void Remap(EnumType&, const ::engine::RemapTable&) {}                            \
    }
