#include "game/run/health.h"

#include <fmt/format.h>

#include "engine/core/Registry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

IRONWAY_COMPONENT(health) {
    r.field("Health", &health::Health);
    r.field("healthfill", &health::healthfill);
    r.field("healthtext", &health::healthtext);
}

void health::Update() {
    if (healthfill) healthfill->SetFillAmount(Health / 100.0f);
    // Shortest form that reads back as the same value: 100, 92.5.
    // Health seldom changes: the number is formatted again only when it does.
    if (healthtext)
        healthtext->text = mReadout.Of(Health, [](float h) { return fmt::format("{}", h); });
}

}  // namespace game
