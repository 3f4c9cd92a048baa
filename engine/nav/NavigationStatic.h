// Marks an object as part of the level's fixed ground and walls: its static box and mesh
// colliders (and, with `includeChildren`, those of its whole subtree) join the navigation mesh.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class NavGeometry;

class NavigationStatic : public Component {
public:
    bool includeChildren = false;

    void OnEnable() override;
    void OnDisable() override;
    void AddGeometry(NavGeometry& geometry) const;
};

}  // namespace engine
