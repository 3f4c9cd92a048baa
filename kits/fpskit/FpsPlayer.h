// The first-person kit's on-foot character. For now it carries what the run controller sets:
// whether the character's health regenerates (free mode turns it on).
#pragma once

#include "engine/core/Component.h"

namespace fpskit {

class FpsPlayer : public engine::Component {
public:
    // Health comes back on its own over time.
    bool regenerateHealth = false;
};

}  // namespace fpskit
