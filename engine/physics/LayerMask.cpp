/*
 * Translates between layer names and bit masks, leaving the name table itself to Layers.
 */
#include "engine/physics/LayerMask.h"


#include "engine/core/Layers.h"

namespace engine {
int LayerMask::NameToLayer(std::string_view name) {
    return Layers::NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    return Layers::LayerToName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int bits = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // An unknown name gives -1, which must not be used as a shift count. Layers 0 and 8
        // together give 1 + 256 = 257.
        if (layer >= 0) bits |= 1 << layer;
    }
    return bits;
}

Result<LayerMask::Settings> LayerMask::LoadNames(const std::string& file) {
    Result<Layers::Table> table = Layers::Load(file);
    if (!table) return Error{table.error()};
    return Settings{std::move(table->ignoreCollisions)};
}

}  // namespace engine
