// Draws its object's mesh with a material; disabled renderers are not drawn.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    Material material;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
