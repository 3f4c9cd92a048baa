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
    // Touches that land on it stop here (and go to the button or slider it belongs to).
    bool raycastTarget = true;

    // What the renderer draws for this widget inside its frame, with the colour already
    // multiplied by `tint` (canvas group alpha, pressed or disabled button colours).
    virtual void AppendDrawItems(const RectFrame& frame, const Color& tint,
                                 std::vector<UiDrawItem>& out) const {}
};

}  // namespace engine
