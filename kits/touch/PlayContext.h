// What the player is doing in a run, as the run's desktop controls see it each frame, and
// what follows from it for the game's input queries and the mouse cursor: on-foot keys reach
// the game only on foot, the cursor is captured only on foot and unpaused.
#pragma once

#include <string_view>

#include "kits/touch/ControlActions.h"
#include "kits/touch/Cursor.h"
#include "kits/touch/KeyCode.h"

namespace touch {

enum class PlayState {
    Free,     // not in a run (menus, the movement course): nothing is held back
    Driving,  // the driving panel is up
    OnFoot,   // the on-foot pad is up
    Paused,   // a dialog is up (pause, win, loss, mission briefing)
};

class PlayContext {
public:
    static PlayState state() { return sState; }
    static void Set(PlayState state) { sState = state; }
    static void Reset() {
        sState = PlayState::Free;
        sTaken = 0;
    }

    // An action whose keys the run's controls answer now, so the game's own queries do not
    // see them: E at the cab's door boards, and must not also pick up the weapon lying there.
    static void SetTaken(ControlAction action, bool taken);
    static bool IsTaken(ControlAction action);

    // Whether the game's queries see a key, a named button, an axis.
    static bool KeyReachesGame(KeyCode key);
    static bool ButtonReachesGame(std::string_view name);
    static bool AxisReachesGame(std::string_view name);
    static bool ActionReachesGame(ControlAction action);

    // The cursor the window should have: the game's request, but captured only on foot and
    // unpaused (or outside a run), and always free and shown while driving or in a dialog.
    static CursorLockMode EffectiveLock();
    static bool EffectiveVisible();

private:
    static inline PlayState sState = PlayState::Free;
    static inline unsigned long long sTaken = 0;  // a bit per action
};

}  // namespace touch
