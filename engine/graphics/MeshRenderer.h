// Draws its object's mesh with a material; disabled renderers are not drawn.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/Material.h"

namespace engine {

class MeshRenderer : public Component {
public:
    Material material;
    // Small repeated parts (a track's sleepers) that a low render quality leaves out beyond
    // its fine-detail distance; set by the code that builds them.
    bool fineDetail = false;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
