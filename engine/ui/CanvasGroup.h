// Fades, disables or lets touches through a whole subtree of widgets at once.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    // Reports itself to the world's widgets while it exists.
    void Awake() override;
    void OnDestroy() override;

    float alpha = 1.0f;          // multiplies the alpha of every widget below
    bool interactable = true;    // off: no widget below can be pressed
    bool blocksRaycasts = true;  // off: touches pass through every widget below
    bool ignoreParentGroups = false;
};

}  // namespace engine
