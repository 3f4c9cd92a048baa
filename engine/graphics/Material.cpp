// Scene-file registration of the material struct.
#include "engine/graphics/Material.h"

#include "engine/core/Registry.h"

namespace engine {

// Binds each Material member to a field of the same name; a member added to the struct needs its
// own line here.
IRONWAY_STRUCT(Material) {
    r.field("color", &Material::color);
    r.field("texture", &Material::texture);
    r.field("patternColor", &Material::patternColor);
    r.field("tiling", &Material::tiling);
    r.field("emission", &Material::emission);
    r.field("transparent", &Material::transparent);
    r.field("unlit", &Material::unlit);
}

}  // namespace engine
