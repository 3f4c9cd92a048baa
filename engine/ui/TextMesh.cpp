/*
 * Registers the scene label's fields under their names; the component is plain data with no
 * behaviour of its own.
 */
#include "engine/ui/TextMesh.h"

#include "engine/core/Registry.h"

namespace engine {

IRONWAY_COMPONENT(TextMesh) {
    r.field("text", &TextMesh::text);
    r.field("fontSize", &TextMesh::fontSize);
    r.field("characterSize", &TextMesh::characterSize);
    r.field("color", &TextMesh::color);
    r.field("anchor", &TextMesh::anchor);
    r.field("richText", &TextMesh::richText);
}

}  // namespace engine
