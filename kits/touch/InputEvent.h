// What the sources (desktop, scenario scripts) tell the input layer between frames. Events
// wait in order and are applied at the start of the next frame, so "pressed this frame"
// means the same frame whatever the source.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "kits/touch/KeyCode.h"

namespace touch {

// Who holds a key or button: each source holds and lets go on its own.
enum InputSource : unsigned { kDesktopSource = 1, kScenarioSource = 2, kTouchMouseSource = 4 };

struct InputEvent {
    enum class Type {
        KeyDown,
        KeyUp,  // key, source
        ButtonDown,
        ButtonUp,    // name, source
        Axis,        // name, value, source: held until set again
        MouseMove,   // position (absolute), delta
        MouseWheel,  // value
        TouchDown,
        TouchMove,
        TouchUp,
        TouchCancel,  // id, position
        ReleaseAll,   // source: every key, button and axis it holds
    };
    Type type = Type::KeyDown;
    InputSource source = kDesktopSource;
    KeyCode key = KeyCode::None;
    std::string name;
    float value = 0.0f;
    long long id = 0;  // a finger's id as its source gives it
    engine::Vector2 position{0.0f};
    engine::Vector2 delta{0.0f};
};

// The process's queue of events for the next frame.
class InputQueue {
public:
    static void Push(InputEvent event);
    // Takes every waiting event, oldest first.
    static std::vector<InputEvent> Take();
    static void Clear();
};

}  // namespace touch
