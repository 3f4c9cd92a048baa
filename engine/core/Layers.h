// The 32 object layers and their names.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

namespace engine {

struct Layers {
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);

    // What a project says about its layers beyond their names.
    struct Table {
        std::vector<std::pair<int, int>> ignoreCollisions;  // pairs that never collide
    };
    // Names layers 6..31 (and 3) from a JSON file {"layers": {"8": "Ground"},
    // "ignoreCollisions": [["Player", "Bullet"]]}; the built-in names cannot change.
    static Result<Table> Load(const std::string& file);
    // The project's table from `file` when there is one; a bad file is logged and adds nothing
    // (names read before the fault stay).
    static Table LoadProject(const std::string& file);
};

}  // namespace engine
