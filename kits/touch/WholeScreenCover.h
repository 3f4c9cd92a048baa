// Stretches its widget over the whole screen, the strips the ad views reserve included: a
// dialog's backdrop laid out in the safe area would leave a gap beside a medium rectangle
// through which a press reaches the world behind the dialog.
#pragma once

#include "engine/core/Component.h"

namespace touch {

class WholeScreenCover : public engine::Component {
public:
    void OnEnable() override;
    void Update() override;

private:
    void Fit();
};

}  // namespace touch
