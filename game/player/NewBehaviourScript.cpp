/*
 * Each new press raises a counter and starts a coroutine that zeroes it after resetTimer, so a
 * second press within that time reaches the double-tap branch, which zeroes the counter itself.
 */
#include "game/player/NewBehaviourScript.h"

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "kits/touch/Input.h"

namespace game {

using touch::Input;

void NewBehaviourScript::FixedUpdate() {
    // A frame that runs two physics steps must not count its one press twice.
    long frame = engine::Time::frameCount();
    if (Input::GetMouseButtonDown(0) && frame != mLastCountedFrame) {
        mLastCountedFrame = frame;
        tapTimes += 1;
        engine::Log("Tap");
        StartCoroutine(resetTapTimes());
    }
    if (tapTimes > 1) {
        tapTimes = 0;
        engine::Log("DoubleTap");
    }
    IsHoldingKey = Input::GetMouseButton(0);
    if (IsHoldingKey) engine::Log("IsHoldingDown");
}

engine::Routine NewBehaviourScript::resetTapTimes() {
    // Every tap starts its own wait and none is cancelled, so an earlier tap's wait also clears
    // taps counted after it.
    co_await engine::WaitForSeconds(resetTimer);
    tapTimes = 0;
}

IRONWAY_COMPONENT(NewBehaviourScript) {
    r.field("tapTimes", &NewBehaviourScript::tapTimes);
    r.field("resetTimer", &NewBehaviourScript::resetTimer);
    r.field("IsHoldingKey", &NewBehaviourScript::IsHoldingKey);
}

}  // namespace game
