/*
 * Decides which keys, buttons, axes and actions the game's queries may see, and how the cursor
 * behaves, from two pieces of static state: the play state and a set of taken actions. Key and
 * action queries check the taken set before the state, so a taken action is withheld even in Free.
 * The bindings in ControlActions then tell which mode an input belongs to.
 */
#include "kits/touch/PlayContext.h"

#include "kits/touch/ControlActions.h"

namespace touch {

namespace {
static_assert(kControlActionCount <= 64, "a bit per action in the taken set");

unsigned long long Bit(ControlAction action) {
    // The shift is done in 64 bits, as an int would overflow for actions from 31 up.
    return 1ull << static_cast<unsigned>(action);
}

// Matches by key, not by action: when two actions share a key, taking either one hides that key
// from both.
bool IsKeyOfTaken(unsigned long long taken, KeyCode key) {
    if (taken == 0) return false;
    for (const ControlBinding& b : ControlActions::Bindings()) {
        if (!(taken & Bit(b.action))) continue;
        for (const auto* keys : {&b.keys, &b.buttons}) {
            for (KeyCode k : *keys)
                if (k == key) return true;
        }
    }
    return false;
}
}  // namespace

void PlayContext::SetTaken(ControlAction action, bool taken) {
    if (taken)
        sTaken |= Bit(action);
    else
        sTaken &= ~Bit(action);
}

bool PlayContext::IsTaken(ControlAction action) {
    return (sTaken & Bit(action)) != 0;
}

bool PlayContext::KeyReachesGame(KeyCode key) {
    if (IsKeyOfTaken(sTaken, key)) return false;
    switch (sState) {
        case PlayState::Free:
            return true;
        case PlayState::OnFoot:
            // The keys kept for on foot (the weapons' 1-9 and the reload's R) reach the game
            // even where the movement course binds them too (R resets its record).
            return ControlActions::IsReserved(key, ControlMode::OnFoot) ||
                   !ControlActions::IsKeyOf(ControlMode::Course, key) ||
                   ControlActions::IsKeyOf(ControlMode::OnFoot, key);
        // Keys bound to neither on-foot nor course actions still pass, so driving keys that those
        // modes do not share reach the game even while paused.
        case PlayState::Driving:
        case PlayState::Paused:
            return !ControlActions::IsKeyOf(ControlMode::OnFoot, key) &&
                   !ControlActions::IsKeyOf(ControlMode::Course, key);
    }
    return true;
}

bool PlayContext::ButtonReachesGame(std::string_view name) {
    if (sState == PlayState::Free || sState == PlayState::OnFoot) return true;
    return !ControlActions::IsOnFootButton(name);
}

bool PlayContext::AxisReachesGame(std::string_view name) {
    if (sState == PlayState::Free || sState == PlayState::OnFoot) return true;
    return !ControlActions::IsOnFootAxis(name);
}

bool PlayContext::ActionReachesGame(ControlAction action) {
    if (IsTaken(action)) return false;
    switch (ControlActions::Of(action).mode) {
        case ControlMode::OnFoot:
            return sState == PlayState::Free || sState == PlayState::OnFoot;
        case ControlMode::Driving:
            return sState == PlayState::Free || sState == PlayState::Driving;
        case ControlMode::Course:
            // Course actions pass only in Free, because the movement course runs outside a run.
            return sState == PlayState::Free;
        case ControlMode::Anywhere:
        case ControlMode::Dialog:
            return true;
    }
    return true;
}

CursorLockMode PlayContext::EffectiveLock() {
    // The game's own request is only overridden, not overwritten, so it applies again once the
    // state returns to Free or OnFoot.
    if (sState == PlayState::Free || sState == PlayState::OnFoot) return Cursor::lockState;
    return CursorLockMode::None;
}

bool PlayContext::EffectiveVisible() {
    if (sState == PlayState::Free || sState == PlayState::OnFoot) return Cursor::visible;
    return true;
}

}  // namespace touch
