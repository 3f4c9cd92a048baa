/*
 * Counts presses in Update and lets a coroutine started by each press clear the count after
 * resetTimer seconds. The flags set along the way decide which word the label shows.
 */
#include "game/player/TapDetector.h"

#include "engine/core/Registry.h"
#include "engine/ui/TextMesh.h"
#include "kits/touch/Input.h"

namespace game {

using touch::Input;

void TapDetector::Update() {
    if (Input::GetMouseButtonDown(0)) {
        StartCoroutine(ResetTapTimes());
        SingleTap = true;
        tapTimes += 1;
        Show("SingleTap");
    }
    // Two presses counted before a reset make a double tap, and the count restarts at 0.
    if (tapTimes >= 2) {
        tapTimes = 0;
        SingleTap = false;
        DoubleTap = true;
        Show("DoubleTap");
    }
    // A held button becomes a hold only after SingleTap has been cleared, so resetTimer also sets
    // how long a press must last.
    if (Input::GetMouseButton(0) && !SingleTap && !DoubleTap) {
        IsHoldingDown = true;
        Show("IsHoldingDown");
    } else {
        IsHoldingDown = false;
    }
    if (SingleTap && !DoubleTap) Show("SingleTap");
    if (DoubleTap) Show("DoubleTap");
}

engine::Routine TapDetector::ResetTapTimes() {
    co_await engine::WaitForSeconds(resetTimer);
    tapTimes = 0;
    SingleTap = false;
}

// The label is optional; without it the flags still update.
void TapDetector::Show(const char* text) {
    if (Text) Text->text = text;
}

IRONWAY_COMPONENT(TapDetector) {
    r.field("tapTimes", &TapDetector::tapTimes);
    r.field("resetTimer", &TapDetector::resetTimer);
    r.field("IsHoldingDown", &TapDetector::IsHoldingDown);
    r.field("Text", &TapDetector::Text);
    r.field("SingleTap", &TapDetector::SingleTap);
    r.field("DoubleTap", &TapDetector::DoubleTap);
}

}  // namespace game
