// A marker component placed on the player's trigger objects; it does nothing of its own.
#pragma once

#include "engine/core/Component.h"

namespace game {

class playerTrigger : public engine::Component {};

}  // namespace game
