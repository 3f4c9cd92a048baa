/*
 * Holds one process-wide table of layer names and reads a settings file into it. Load handles
 * names before collision pairs, so a pair may use a name given in the same file. Names go straight
 * into the shared table, while the pairs come back in the returned Table. LoadProject wraps Load
 * for projects where the file is optional.
 */
#include "engine/core/Layers.h"

#include <fmt/format.h>

#include <array>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/OutsideData.h"

namespace engine {
namespace {
// Built on the first call, so other static objects may use it during start-up. Slots not set here,
// such as 3, hold an empty name.
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = [] {
        std::array<std::string, Layers::kCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
// Layers whose names the engine fixes.
bool IsBuiltIn(int layer) {
    return layer <= 2 || layer == 4 || layer == 5;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i) {
        // When two layers share a name, the lowest number wins.
        if (names[i] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // Static, so the returned reference stays valid after the call.
    static const std::string none;
    return layer >= 0 && layer < kCount ? Names()[layer] : none;
}

void Layers::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < kCount) Names()[layer] = std::move(name);
}

Result<Layers::Table> Layers::Load(const std::string& file) {
    Result<std::string> text = ReadDataFile(file, kSettingsFileMaxBytes);
    if (!text) return Error{text.error()};
    Result<json> parsed = ParseJsonText(text.value(), file);
    if (!parsed) return Error{fmt::format("{}: not a JSON object ({})", file, parsed.error())};
    const json& doc = parsed.value();
    if (!doc.is_object()) return Error{fmt::format("{}: not a JSON object", file)};
    Table table;
    if (doc.contains("layers")) {
        const json& layers = doc["layers"];
        if (!layers.is_object()) return Error{fmt::format("{}: /layers must be an object", file)};
        for (auto it = layers.begin(); it != layers.end(); ++it) {
            int layer = -1;
            try {
                size_t used = 0;
                layer = std::stoi(it.key(), &used);
                // stoi stops at the first character it cannot use: "8x" gives 8 with 1 of 2
                // characters used, and the comparison refuses it.
                if (used != it.key().size()) layer = -1;
            } catch (const std::exception&) {
                layer = -1;
            }
            if (layer < 0 || layer > 31) {
                return Error{
                    fmt::format("{}: /layers/{}: not a layer number 0..31", file, it.key())};
            }
            if (!it.value().is_string()) {
                return Error{fmt::format("{}: /layers/{}: expected a name", file, it.key())};
            }
            // A built-in layer may be listed under its own name: "4" as "Water" passes, any other
            // name for it is an error.
            if (IsBuiltIn(layer) && it.value().get<std::string>() != LayerToName(layer)) {
                return Error{fmt::format("{}: /layers/{}: layer {} is built in (\"{}\")", file,
                                         it.key(), layer, LayerToName(layer))};
            }
            SetName(layer, it.value().get<std::string>());
        }
    }
    if (doc.contains("ignoreCollisions")) {
        const json& pairs = doc["ignoreCollisions"];
        if (!pairs.is_array()) {
            return Error{fmt::format("{}: /ignoreCollisions must be an array", file)};
        }
        for (size_t i = 0; i < pairs.size(); ++i) {
            const json& pair = pairs[i];
            // Turns a number or a name into a layer, with -1 for anything else, so one test below
            // covers wrong types, unknown names and numbers outside 0..31.
            auto layerOf = [&](const json& v) {
                if (v.is_number_integer()) {
                    int l = JsonInteger<int>(v).value_or(-1);
                    return l >= 0 && l < 32 ? l : -1;
                }
                return v.is_string() ? NameToLayer(v.get<std::string>()) : -1;
            };
            // The shape is tested first because indexing is valid only once the pair is known to
            // be an array of two.
            if (!pair.is_array() || pair.size() != 2 || layerOf(pair[0]) < 0 ||
                layerOf(pair[1]) < 0) {
                return Error{
                    fmt::format("{}: /ignoreCollisions/{}: expected two known layers, got {}", file,
                                i, pair.dump())};
            }
            table.ignoreCollisions.emplace_back(layerOf(pair[0]), layerOf(pair[1]));
        }
    }
    return table;
}

Layers::Table Layers::LoadProject(const std::string& file) {
    std::error_code ec;
    // The error code form does not throw for a failed query; it returns false, and the file then
    // counts as absent.
    if (!std::filesystem::exists(file, ec)) return {};
    Result<Table> table = Load(file);
    if (!table) {
        // A broken file is reported but does not stop the caller, which gets a table without
        // pairs.
        LogError(table.error());
        return {};
    }
    return std::move(table.value());
}

}  // namespace engine
