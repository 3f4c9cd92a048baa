#include "engine/physics/LayerMask.h"

#include <fmt/format.h>

#include "engine/core/Layers.h"
#include "engine/core/OutsideData.h"

namespace engine {
namespace {
// Layers whose names the engine fixes.
bool IsBuiltIn(int layer) { return layer <= 2 || layer == 4 || layer == 5; }
}  // namespace

int LayerMask::NameToLayer(std::string_view name) { return Layers::NameToLayer(name); }

std::string LayerMask::LayerToName(int layer) { return Layers::LayerToName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int bits = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        if (layer >= 0) bits |= 1 << layer;
    }
    return bits;
}

Result<LayerMask::Settings> LayerMask::LoadNames(const std::string& file) {
    Result<std::string> text = ReadDataFile(file, kSettingsFileMaxBytes);
    if (!text) return Error{text.error()};
    Result<json> parsed = ParseJsonText(text.value(), file);
    if (!parsed) return Error{fmt::format("{}: not a JSON object ({})", file, parsed.error())};
    const json& doc = parsed.value();
    if (!doc.is_object()) return Error{fmt::format("{}: not a JSON object", file)};
    Settings settings;
    if (doc.contains("layers")) {
        const json& layers = doc["layers"];
        if (!layers.is_object()) return Error{fmt::format("{}: /layers must be an object", file)};
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            int layer = -1;
            try {
                size_t used = 0;
                layer = std::stoi(it.key(), &used);
                if (used != it.key().size()) layer = -1;
            } catch (const std::exception&) {
                layer = -1;
            }
            if (layer < 0 || layer > 31) {
                return Error{fmt::format("{}: /layers/{}: not a layer number 0..31", file, it.key())};
            }
            if (!it.value().is_string()) {
                return Error{fmt::format("{}: /layers/{}: expected a name", file, it.key())};
            }
            if (IsBuiltIn(layer) && it.value().get<std::string>() != Layers::LayerToName(layer)) {
                return Error{fmt::format("{}: /layers/{}: layer {} is built in (\"{}\")", file,
                                         it.key(), layer, Layers::LayerToName(layer))};
            }
            Layers::SetName(layer, it.value().get<std::string>());
        }
    }
    if (doc.contains("ignoreCollisions")) {
        const json& pairs = doc["ignoreCollisions"];
        if (!pairs.is_array()) {
            return Error{fmt::format("{}: /ignoreCollisions must be an array", file)};
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const json& pair = pairs[i];
            auto layerOf = [&](const json& v) {
                if (v.is_number_integer()) {
                    int l = JsonInteger<int>(v).value_or(-1);
                    return l >= 0 && l < 32 ? l : -1;
                }
                return v.is_string() ? NameToLayer(v.get<std::string>()) : -1;
            };
            if (!pair.is_array() || pair.size() != 2 || layerOf(pair[0]) < 0 || layerOf(pair[1]) < 0) {
                return Error{fmt::format("{}: /ignoreCollisions/{}: expected two known layers, got {}",
                                         file, i, pair.dump())};
            }
            settings.ignoreCollisions.emplace_back(layerOf(pair[0]), layerOf(pair[1]));
        }
    }
    return settings;
}

}  // namespace engine
