#include "kits/fpskit/KitHooks.h"

namespace fpskit {

KitHooks& Hooks() {
    // Built on first use, so a game can set hooks from its own start-up code in any order.
    static KitHooks hooks;
    return hooks;
}

}  // namespace fpskit
