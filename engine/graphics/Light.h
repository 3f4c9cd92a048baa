// The sun: a directional light shining along its object's forward axis.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    Color color{1.0f, 0.956f, 0.839f, 1.0f};
    float intensity = 1.0f;

    // The first enabled light; null if the scene has none (then only ambient light shows).
    static Light* sun();
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
