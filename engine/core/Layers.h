// The 32 object layers and their names.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct Layers {
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;
    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    static void SetName(int layer, std::string name);
};

}  // namespace engine
