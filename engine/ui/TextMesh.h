// A text label placed in the 3-D scene (on a sign, over a target) rather than on a canvas.
// The renderer draws it at its object's transform, facing along the object's forward axis.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class TextMesh : public Component {
public:
    std::string text;
    int fontSize = 0;            // 0: the renderer's default
    float characterSize = 1.0f;  // world units per character height at the default size
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool richText = true;
};

}  // namespace engine
