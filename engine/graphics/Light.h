// A light shining along its object's forward axis: the sun ("Directional"), a lamp that
// lights all round within its range ("Point"), or a cone such as a headlight ("Spot").
// The first enabled directional light is the sun, the one that casts shadows.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Light : public Component {
public:
    Color color{1.0f, 0.956f, 0.839f, 1.0f};
    float intensity = 1.0f;
    std::string type = "Directional";  // "Directional", "Point" or "Spot"
    float range = 10.0f;               // metres a point or spot light reaches
    float spotAngle = 30.0f;           // degrees across a spot light's cone

    // The first enabled directional light; null if there is none (then only ambient light
    // and the lamps show).
    static Light* sun();
    bool directional() const { return type != "Point" && type != "Spot"; }
    Vector3 direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
