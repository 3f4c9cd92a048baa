#include "engine/ui/Graphic.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(Graphic) {
    r.field("color", &Graphic::color);
    r.field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
