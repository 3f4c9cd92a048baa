// The mouse cursor's lock and visibility, set by the game and applied by the desktop client.
#pragma once

namespace touch {

enum class CursorLockMode { None, Locked, Confined };

struct Cursor {
    static inline CursorLockMode lockState = CursorLockMode::None;
    static inline bool visible = true;
    // Unlocked and shown, as a fresh game starts.
    static void Reset() {
        lockState = CursorLockMode::None;
        visible = true;
    }
};

}  // namespace touch
