// Generated rolling ground: on Awake, fills its object's mesh filter with a noise height
// field, optionally with a flat bed along the local Z axis for a track.
#pragma once

#include "engine/core/Component.h"
#include "engine/graphics/HeightField.h"

namespace engine {

class Terrain : public Component {
public:
    int columns = 65;
    int rows = 65;
    float cellSize = 4.0f;
    float height = 12.0f;
    float frequency = 0.015f;
    int seed = 1;
    float flatHalfWidth = 0.0f;  // 0: no bed
    float flatBlend = 20.0f;
    float flatHeight = 0.0f;

    void Awake() override;
    // Rebuilds the field and the mesh from the fields above.
    void Rebuild();
    const HeightField& heightField() const { return mField; }
    // Ground height under a world point (the object's rotation and scale ignored).
    float SampleHeight(const Vector3& worldPoint) const;

private:
    HeightField mField;
};

}  // namespace engine
