// The base of every widget that draws: a colour and whether it catches touches.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"

namespace engine {

struct UiDrawItem;

class Graphic : public Component {
public:
    // Reports itself to the world's widgets while it exists.
    void Awake() override;
    void OnDestroy() override;

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    // Takes presses: on for interactive widgets (their press goes to the button, slider or
    // pad on the same object) and for blockers; off for decorations, hint groups and labels,
    // which let presses through to what lies under them. Images take presses unless told
    // otherwise, texts do not.
    bool raycastTarget = true;

    // What the renderer draws for this widget inside its frame, with the colour already
    // multiplied by `tint` (canvas group alpha, pressed or disabled button colours).
    virtual void AppendDrawItems(const RectFrame& frame, const Color& tint,
                                 std::vector<UiDrawItem>& out) const {}
};

}  // namespace engine
