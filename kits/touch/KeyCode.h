// The keys, mouse buttons and gamepad buttons the game asks about, by their usual names.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/FieldTraits.h"

// Every key once, in enum order; KeyCode.cpp builds the name table from the same list.
#define TOUCH_KEY_CODES(X) \
    X(None)                \
    X(Backspace)           \
    X(Tab)                 \
    X(Return)              \
    X(Escape)              \
    X(Space)               \
    X(Delete)              \
    X(Insert)              \
    X(Home)                \
    X(End)                 \
    X(PageUp)              \
    X(PageDown)            \
    X(Minus)               \
    X(Equals)              \
    X(Comma)               \
    X(Period)              \
    X(Slash)               \
    X(Semicolon)           \
    X(Quote)               \
    X(LeftBracket)         \
    X(RightBracket)        \
    X(Backslash)           \
    X(BackQuote)           \
    X(Alpha0)              \
    X(Alpha1)              \
    X(Alpha2)              \
    X(Alpha3)              \
    X(Alpha4)              \
    X(Alpha5)              \
    X(Alpha6)              \
    X(Alpha7)              \
    X(Alpha8)              \
    X(Alpha9)              \
    X(A)                   \
    X(B)                   \
    X(C)                   \
    X(D)                   \
    X(E)                   \
    X(F)                   \
    X(G)                   \
    X(H)                   \
    X(I)                   \
    X(J)                   \
    X(K)                   \
    X(L)                   \
    X(M)                   \
    X(N)                   \
    X(O)                   \
    X(P)                   \
    X(Q)                   \
    X(R)                   \
    X(S)                   \
    X(T)                   \
    X(U)                   \
    X(V)                   \
    X(W)                   \
    X(X)                   \
    X(Y)                   \
    X(Z)                   \
    X(F1)                  \
    X(F2)                  \
    X(F3)                  \
    X(F4)                  \
    X(F5)                  \
    X(F6)                  \
    X(F7)                  \
    X(F8)                  \
    X(F9)                  \
    X(F10)                 \
    X(F11)                 \
    X(F12)                 \
    X(UpArrow)             \
    X(DownArrow)           \
    X(RightArrow)          \
    X(LeftArrow)           \
    X(LeftShift)           \
    X(RightShift)          \
    X(LeftControl)         \
    X(RightControl)        \
    X(LeftAlt)             \
    X(RightAlt)            \
    X(LeftCommand)         \
    X(RightCommand)        \
    X(CapsLock)            \
    X(Keypad0)             \
    X(Keypad1)             \
    X(Keypad2)             \
    X(Keypad3)             \
    X(Keypad4)             \
    X(Keypad5)             \
    X(Keypad6)             \
    X(Keypad7)             \
    X(Keypad8)             \
    X(Keypad9)             \
    X(KeypadEnter)         \
    X(KeypadPlus)          \
    X(KeypadMinus)         \
    X(Mouse0)              \
    X(Mouse1)              \
    X(Mouse2)              \
    X(Mouse3)              \
    X(Mouse4)              \
    X(Mouse5)              \
    X(Mouse6)              \
    X(JoystickButton0)     \
    X(JoystickButton1)     \
    X(JoystickButton2)     \
    X(JoystickButton3)     \
    X(JoystickButton4)     \
    X(JoystickButton5)     \
    X(JoystickButton6)     \
    X(JoystickButton7)     \
    X(JoystickButton8)     \
    X(JoystickButton9)     \
    X(JoystickButton10)    \
    X(JoystickButton11)    \
    X(JoystickButton12)    \
    X(JoystickButton13)    \
    X(JoystickButton14)    \
    X(JoystickButton15)    \
    X(JoystickButton16)    \
    X(JoystickButton17)    \
    X(JoystickButton18)    \
    X(JoystickButton19)

namespace touch {

// Values run from 0 without gaps in list order, so they double as indexes into the name table:
// None is 0, Space 5, Mouse0 97, JoystickButton0 104. Inserting or moving an entry renumbers the
// ones after it, which changes what a number in a scene file means, while a name still finds its
// own entry. The Mouse and JoystickButton runs must stay unbroken and ascending, because MouseKey
// and JoystickKey add a button number to the first of the run.
enum class KeyCode : int {
#define TOUCH_KEY_ENUM(name) name,
    // The comma inside the macro ends each enumerator, so Count can follow the expansion directly.
    // Count must stay last, and it is a bound rather than a key.
    TOUCH_KEY_CODES(TOUCH_KEY_ENUM)
#undef TOUCH_KEY_ENUM
        Count
};

// JoystickButton19 is 123, so this is 124, with None counted in. Loops and range checks use it as
// the exclusive upper bound.
inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::Count);

// "LeftShift" -> KeyCode::LeftShift; also accepts any letter case ("leftshift", "w").
std::optional<KeyCode> ParseKeyCode(std::string_view name);
// The result points at a string literal, so it stays valid for the whole run and nobody frees it.
// A value outside 0..123, Count included, gives "None" instead of reading past the table.
const char* KeyCodeName(KeyCode key);
// Mouse button 0..6 as a key code (Mouse0..Mouse6).
inline KeyCode MouseKey(int button) {
    // Nothing is checked here, so the caller must keep the button in 0..6: 2 gives 97 + 2 = 99,
    // which is Mouse2, but 7 gives 104, which is already JoystickButton0.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
// The button must be 0..19, which the caller ensures: 19 gives 104 + 19 = 123, the last key, while
// 20 gives Count.
inline KeyCode JoystickKey(int button) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button);
}

}  // namespace touch

// Scene files write keys by name ("Space"); dumps write the name too.
template <>
struct engine::FieldTraits<touch::KeyCode> {
    // A key is a plain number that points at no object, which is why Remap below has nothing to
    // do.
    static constexpr bool kHasReferences = false;
    static const char* Name() { return "key"; }
    // Writing the name rather than the number keeps saved data readable after the list is
    // reordered.
    static engine::json ToJson(touch::KeyCode k) { return touch::KeyCodeName(k); }
    // Takes a name in any letter case or an integer in 0..123. Anything else throws before k is
    // assigned, so the old key survives a failed load.
    static void FromJson(touch::KeyCode& k, const engine::json& j, engine::FieldContext&);
    static void Remap(touch::KeyCode&, const engine::RemapTable&) {}
};
