// Classifies presses of the primary pointer into single taps, double taps and holds, and
// shows the result on a label.
#pragma once

#include "engine/core/Component.h"

namespace engine {
class TextMesh;
}

namespace game {

class TapDetector : public engine::Component {
public:
    int tapTimes = 0;
    float resetTimer = 0.0f;
    bool IsHoldingDown = false;
    engine::Ref<engine::TextMesh> Text;
    bool SingleTap = false;
    bool DoubleTap = false;

    void Update() override;

private:
    engine::Routine ResetTapTimes();
    void Show(const char* text);
};

}  // namespace game
