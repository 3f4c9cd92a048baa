// A set of object layers (bit i = layer i), and the layer names used to build one.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/FieldTraits.h"
#include "engine/core/Result.h"

namespace engine {

struct LayerMask {
    int value = 0;

    LayerMask() = default;
    LayerMask(int bits) : value(bits) {}
    operator int() const { return value; }
    bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1; }

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // "" for a layer without a name.
    static std::string LayerToName(int layer);
    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(std::string_view first, Names... rest) {
        return GetMask({first, std::string_view(rest)...});
    }

    // Names layers 6..31 (and 3) from a JSON file {"layers": {"8": "Ground"},
    // "ignoreCollisions": [["Player", "Bullet"]]}; the built-in names cannot change.
    // Collision pairs to ignore are returned for the physics world to apply.
    struct Settings {
        std::vector<std::pair<int, int>> ignoreCollisions;
    };
    static Result<Settings> LoadNames(const std::string& file);
};

inline constexpr int kAllLayers = -1;
inline constexpr int kIgnoreRaycastLayer = 1 << 2;
inline constexpr int kDefaultRaycastLayers = ~kIgnoreRaycastLayer;

template <>
struct HasOwnTraits<LayerMask> : std::true_type {};

// Written as the mask's integer; read from an integer or an array of layer names.
template <>
struct FieldTraits<LayerMask> {
    static constexpr bool kHasReferences = false;
    static const char* Name() { return "layermask"; }
    static json ToJson(const LayerMask& m) { return m.value; }
    static void FromJson(LayerMask& m, const json& j, FieldContext&) {
        if (j.is_number_integer()) {
            m.value = static_cast<int>(j.get<long long>());
            return;
        }
        if (!j.is_array()) {
            throw FieldError("expected a layer mask (a number or a list of layer names), got " +
                             JsonKindName(j));
        }
        int bits = 0;
        for (const json& name : j) {
            if (!name.is_string()) throw FieldError("expected layer names, got " + j.dump());
            int layer = LayerMask::NameToLayer(name.get<std::string>());
            if (layer < 0) throw FieldError("no layer is named \"" + name.get<std::string>() + "\"");
            bits |= 1 << layer;
        }
        m.value = bits;
    }
    static void Remap(LayerMask&, const RemapTable&) {}
};

}  // namespace engine
