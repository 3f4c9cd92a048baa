#include "kits/touch/PlayContext.h"

#include "kits/touch/ControlActions.h"

namespace touch {

bool PlayContext::KeyReachesGame(KeyCode key) {
    switch (sState) {
        case PlayState::Free:
            return true;
        case PlayState::OnFoot:
            // The keys kept for on foot (the weapons' 1-9 and the reload's R) reach the game
            // even where the movement course binds them too (R resets its record).
            return ControlActions::IsReserved(key, ControlMode::OnFoot) ||
                   !ControlActions::IsKeyOf(ControlMode::Course, key) ||
                   ControlActions::IsKeyOf(ControlMode::OnFoot, key);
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
    switch (ControlActions::Of(action).mode) {
        case ControlMode::OnFoot:
            return sState == PlayState::Free || sState == PlayState::OnFoot;
        case ControlMode::Driving:
            return sState == PlayState::Free || sState == PlayState::Driving;
        case ControlMode::Course:
            return sState == PlayState::Free;
        case ControlMode::Anywhere:
        case ControlMode::Dialog:
            return true;
    }
    return true;
}

CursorLockMode PlayContext::EffectiveLock() {
    if (sState == PlayState::Free || sState == PlayState::OnFoot) return Cursor::lockState;
    return CursorLockMode::None;
}

bool PlayContext::EffectiveVisible() {
    if (sState == PlayState::Free || sState == PlayState::OnFoot) return Cursor::visible;
    return true;
}

}  // namespace touch
