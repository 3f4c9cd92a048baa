#include "game/enemies/EnemyHooks.h"

namespace game {

EnemyHooks& EnemyHooks::Get() {
    // Built on first use, so the run can set the hooks from its start-up code in any order.
    static EnemyHooks hooks;
    return hooks;
}

}  // namespace game
