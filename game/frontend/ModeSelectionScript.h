// The mode panel: career goes on to level selection, free mode straight into the run.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class ModeSelectionScript : public engine::Component {
public:
    engine::Ref<engine::Text> TotalCash;

    void Start() override;
    void CareerMode();
    void FreeMode();
    void Back();
};

}  // namespace game
