// A fading ribbon behind a moving object: records where its object has been for `time`
// seconds; the renderer draws it facing the camera.
#pragma once

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class TrailRenderer : public Component {
public:
    float time = 1.0f;  // seconds a point stays
    float width = 0.2f;
    Color startColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;

    struct Point {
        Vector3 position;
        double time;  // game time it was recorded
    };
    // Oldest first; the object's current position is the newest point while it moves.
    const std::deque<Point>& points() const { return mPoints; }
    void Clear();

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    std::deque<Point> mPoints;
};

}  // namespace engine
