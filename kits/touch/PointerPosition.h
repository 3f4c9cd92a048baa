// Where a pointer (mouse or finger) may be. Positions reach the input layer from the window
// system and from scenario scripts; both can carry NaN, infinities or values far off the
// screen (a driver's glitch, a typo, a hostile script), and the widgets and game code that
// read them go on to hit tests, rays and integer pixels. Scripts are refused with a message;
// a real device's values are only ever bounded, so the game keeps running.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace touch {

class PointerPosition {
public:
    // Finite and on the screen (edges included), in screen pixels from the bottom left.
    static bool OnScreen(float x, float y);
    // Why a scripted position cannot be used, or nothing when it can.
    static std::optional<std::string> Refusal(float x, float y);
    // A device position made finite and bounded; nothing for a non-finite one (dropped).
    // Positions a little off the window are real (a drag carried past its edge, a press
    // released outside it) and the widgets answer them, so only absurd ones are cut.
    static std::optional<engine::Vector2> Clamped(float x, float y);
    // A device's motion or wheel value made finite and bounded (non-finite reads as none).
    static float Bounded(float value);

    // Finger numbers a script may use; the window system's own ids are never converted.
    static constexpr long long kMaxScriptFinger = 255;
    // Larger than any screen's position or motion, well inside float's exact integers.
    static constexpr float kMaxMotion = 100000.0f;
};

}  // namespace touch
