/*
 * Checks pointer coordinates in two ways: scripted ones are refused with a reason, while device
 * ones are cut to a wide range or dropped.
 */
#include "kits/touch/PointerPosition.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/ui/Screen.h"

namespace touch {

bool PointerPosition::OnScreen(float x, float y) {
    const auto w = static_cast<float>(engine::Screen::width());
    const auto h = static_cast<float>(engine::Screen::height());
    // Written so that NaN fails every comparison and is refused.
    return x >= 0.0f && x <= w && y >= 0.0f && y <= h;
}

std::optional<std::string> PointerPosition::Refusal(float x, float y) {
    // Tested first, so that NaN is reported as such and not as off the screen.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return fmt::format("position {} {} is not a finite number", x, y);
    }
    if (!OnScreen(x, y)) {
        return fmt::format("position {} {} is off the screen (0..{} x 0..{})", x, y,
                           engine::Screen::width(), engine::Screen::height());
    }
    return std::nullopt;
}

std::optional<engine::Vector2> PointerPosition::Clamped(float x, float y) {
    // Dropped before Bounded can turn a NaN into 0, which would be a real position at the screen's
    // edge. A finite 250000 becomes 100000.
    if (!std::isfinite(x) || !std::isfinite(y)) return std::nullopt;
    return engine::Vector2{Bounded(x), Bounded(y)};
}

float PointerPosition::Bounded(float value) {
    if (!std::isfinite(value)) return 0.0f;
    return std::clamp(value, -kMaxMotion, kMaxMotion);
}

}  // namespace touch
