// Draws its object's mesh with a material.
#include "engine/graphics/MeshRenderer.h"

#include "engine/core/Registry.h"
#include "engine/graphics/SceneGraphics.h"

namespace engine {

// Exposes the material to scene data and lists the renderer with the world's SceneGraphics, if it
// has one, from OnEnable until OnDisable.
IRONWAY_COMPONENT(MeshRenderer) {
    r.field("material", &MeshRenderer::material);
}

void MeshRenderer::OnEnable() {
    if (auto* g = world().system<SceneGraphics>()) g->renderers.Add(this);
}

void MeshRenderer::OnDisable() {
    if (auto* g = world().system<SceneGraphics>()) g->renderers.Remove(this);
}

}  // namespace engine
